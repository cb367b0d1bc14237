// The encodings a team file is read in: code page 932 as the game writes it, and what today's
// editors save it as.
#pragma once

namespace didirade {

enum class TextEncoding {
    Cp932,
    Utf8, ///< recognised by its Japanese header lines
    Utf8WithBom,
    Utf16LittleEndian, ///< as Windows Notepad's "Unicode", with a byte order mark or without
    Utf16BigEndian, ///< with a byte order mark or without
};

} // namespace didirade
