// UTF-8 for the terminal, command-line paths and Qt-free tests; UTF-16 is what the program holds.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace didirade {

/// Appends the UTF-8 bytes of one code point.
void AppendUtf8(char32_t c, std::string &out);

/// Ill-formed input (a lone surrogate, a broken sequence) becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

/// A path as UTF-8: on Linux its bytes as they are, valid text or not, so that it can be given
/// back to the system; on Windows its wide characters converted.
std::string PathUtf8(const std::filesystem::path &path);

} // namespace didirade
