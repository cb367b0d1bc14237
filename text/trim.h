// Removing blanks at the ends of a text. Blanks are exactly space, tab and the ideographic space.
#pragma once

#include <string>
#include <string_view>

namespace didirade {

constexpr bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\u3000';
}

std::u16string TrimBlank(std::u16string_view text);
std::u16string TrimBlankLeft(std::u16string_view text);
std::u16string TrimBlankRight(std::u16string_view text);

/// TrimBlank without the copy.
std::u16string_view TrimBlankView(std::u16string_view text);

} // namespace didirade
