// Signs that a file is no '00 team text at all, in its bytes and lines, so that a refusal can say
// what the file is rather than list every block it lacks.
#pragma once

#include <string_view>

namespace didirade {

/// Whether the file's first bytes are a known picture or archive signature (PNG, JPEG, GIF, TIFF,
/// WebP, BMP, PDF, ZIP, RAR, 7z, gzip).
bool HasBinarySignature(std::string_view head);

/// Whether the line's bytes, blanks at both ends aside, are a Japanese header in EUC-JP.
bool IsEucJpHeader(std::string_view lineBytes);

/// Whether the line is a header whose labels are separated by commas, as a spreadsheet saves it.
bool IsCommaSeparatedHeader(std::u16string_view line);

/// Whether the line holds as many comma-separated values as a data line of some section holds.
bool IsCommaSeparatedRow(std::u16string_view line);

} // namespace didirade
