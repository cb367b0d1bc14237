#include "text/token.h"

#include "text/trim.h"

namespace didirade {

std::size_t SplitTokens(std::u16string_view text, std::span<std::u16string_view> tokens)
{
    std::size_t count = 0;
    std::size_t i = 0;
    while (count < tokens.size()) {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        if (i == text.size())
            break;
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i]))
            ++i;
        tokens[count++] = text.substr(start, i - start);
    }
    return count;
}

std::u16string GetToken(std::u16string_view text, std::int32_t n)
{
    std::int32_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        if (i == text.size())
            break;
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i]))
            ++i;
        if (++count == n)
            return std::u16string(text.substr(start, i - start));
    }
    return {};
}

} // namespace didirade
