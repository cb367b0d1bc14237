// The first bytes of an input looked at for a byte order mark, or for UTF-16 without one, so that
// the line reader sees only code page 932 or UTF-8: a mark is dropped, and UTF-16 is turned into
// UTF-8 as it is read. In the same single pass as the reading, so standard input serves as well
// as a file.
#pragma once

#include "core/text_encoding.h"

#include <cstddef>
#include <functional>
#include <span>

namespace didirade::detail {

/// The most bytes a source is asked for at once.
inline constexpr std::size_t kChunkSize = 64 * 1024;

/// Fills the front of the span with the next bytes of the input and says how many; 0 at its end.
using ChunkSource = std::function<std::size_t(std::span<char>)>;

struct EncodedSource
{
    /// What the byte order mark, or the first line ending in UTF-16, says; Cp932 otherwise,
    /// though the reader may still find UTF-8 in the header lines.
    TextEncoding encoding = TextEncoding::Cp932;
    /// The bytes after the mark: as they are, or UTF-8 for UTF-16, where a surrogate without its
    /// partner or an odd last byte becomes U+FFFD.
    ChunkSource bytes;
};

/// Reads up to three bytes of `source` to look for a mark; without one, as far as the first line
/// ending that UTF-16 would have, or 4 KiB at most, to look for UTF-16 without a mark.
EncodedSource OpenEncodedSource(ChunkSource source);

} // namespace didirade::detail
