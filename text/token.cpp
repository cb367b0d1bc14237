#include "text/token.h"

#include "text/trim.h"

namespace didirade {

std::vector<std::u16string_view> SplitTokens(std::u16string_view text, std::size_t limit)
{
    std::vector<std::u16string_view> tokens;
    std::size_t i = 0;
    while (tokens.size() < limit) {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        if (i == text.size())
            break;
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i]))
            ++i;
        tokens.push_back(text.substr(start, i - start));
    }
    return tokens;
}

std::u16string GetToken(std::u16string_view text, std::int32_t n)
{
    if (n < 1)
        return {};
    const auto tokens = SplitTokens(text, static_cast<std::size_t>(n));
    if (tokens.size() < static_cast<std::size_t>(n))
        return {};
    return std::u16string(tokens.back());
}

} // namespace didirade
