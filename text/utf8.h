// UTF-8 for the terminal, command-line paths and Qt-free tests; UTF-16 is what the program holds.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace didirade {

/// The halves of a UTF-16 surrogate pair, which stands for one character outside the basic plane.
constexpr bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

/// The character a surrogate pair stands for.
constexpr char32_t CombineSurrogates(char16_t high, char16_t low)
{
    return 0x10000 + ((high - 0xD800u) << 10) + (low - 0xDC00u);
}

/// Appends the UTF-8 bytes of one code point.
void AppendUtf8(char32_t c, std::string &out);

/// Ill-formed input (a lone surrogate, a broken sequence) becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

/// A path as UTF-8: on Linux its bytes as they are, valid text or not, so that it can be given
/// back to the system; on Windows its wide characters converted.
std::string PathUtf8(const std::filesystem::path &path);

} // namespace didirade
