// Joining texts in one pass. Also keeps GCC 12's -Wrestrict false positive on
// `u"..." + std::u16string` out of optimised builds.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace didirade {

inline std::u16string Concat(std::initializer_list<std::u16string_view> parts)
{
    std::size_t size = 0;
    for (const auto part : parts)
        size += part.size();
    std::u16string text;
    text.reserve(size);
    for (const auto part : parts)
        text += part;
    return text;
}

} // namespace didirade
