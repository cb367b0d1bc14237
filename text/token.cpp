/*
 * Splits text into blank-separated tokens with one shared cursor: nextToken skips blanks and then
 * takes the run of non-blanks, so each call resumes where the last one ended.
 */
#include "text/token.h"

#include "text/trim.h"

namespace didirade {
namespace {

// The token that starts at or after `i`, moving `i` past it; empty when none is left.
std::u16string_view nextToken(std::u16string_view text, std::size_t &i)
{
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    const std::size_t start = i;
    while (i < text.size() && !IsBlank(text[i]))
        ++i;
    return text.substr(start, i - start);
}

} // namespace

std::size_t SplitTokens(std::u16string_view text, std::span<std::u16string_view> tokens)
{
    std::size_t count = 0;
    std::size_t i = 0;
    while (count < tokens.size()) {
        const std::u16string_view token = nextToken(text, i);
        if (token.empty())
            break;
        tokens[count++] = token;
    }
    return count;
}

std::u16string GetToken(std::u16string_view text, std::int32_t n)
{
    std::size_t i = 0;
    // Counting starts at 1, so an n below 1 never matches and the loop runs out of tokens and
    // returns empty. For "  ab  cd" with n = 2 it returns "cd".
    for (std::int32_t count = 1;; ++count) {
        const std::u16string_view token = nextToken(text, i);
        if (token.empty())
            return {};
        if (count == n)
            return std::u16string(token);
    }
}

} // namespace didirade
