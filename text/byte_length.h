// Width of a text as the team files count it: bytes of code page 932.
#pragma once

#include <cstdint>
#include <string_view>

namespace didirade {

/// Bytes the text takes in code page 932: 1 for ASCII and half-width katakana, 2 for kanji, kana
/// and full-width characters. Always the number of bytes that are written for it.
std::int32_t GetStrLenB(std::u16string_view text);

} // namespace didirade
