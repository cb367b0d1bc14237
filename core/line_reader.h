// The lines of a team file, one at a time, found and decoded by the program itself: code page 932
// as the game writes it, or UTF-8 once the reader knows the file is.
#pragma once

#include "core/encoded_source.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace didirade {

/// No team line comes near this many bytes; a longer line stops the reading, so that memory
/// stays bounded whatever the input, and the check refuses the file.
inline constexpr std::size_t kLineByteLimit = 64 * 1024;

/// The most bytes held besides a chunk being read: the current line with its ending, and as much
/// again of the lines after it, looked at ahead.
inline constexpr std::size_t kHeldLimit = 2 * (kLineByteLimit + 2);

namespace detail {

/// A line of UTF-8 bytes as the program holds text, with the characters that other converters
/// give for code page 932 bytes taken back to code page 932's own.
std::u16string DecodeUtf8Line(std::string_view bytes);

/// Whether the bytes that code page 932 gives the character read back, as the lines of a file
/// are read, as that character. A character that code page 932 cannot hold does not, nor U+0080,
/// whose one byte is read as the first of two.
bool ReadsBack(char16_t c);

/// How a look ahead ended.
enum class LookAhead {
    Stopped, ///< `look` said so
    Ended, ///< at the end of the bytes, or at a line too long to be read
    Limit, ///< at the most bytes the reader may hold
};

/// Delivers the lines of the bytes one at a time, reading them in chunks only as far as asked. A
/// line ends at CR LF, CR or LF; the bytes after the last ending, if any, make one more line.
/// After that, or past a line too long to be a team line, comes the end marker, a text of one NUL
/// character.
class LineReader
{
public:
    explicit LineReader(ChunkSource source);

    void ReadNextLine();

    const std::u16string &line() const { return m_line; }
    /// The bytes of the current line, without its ending; empty for the end marker. Good until
    /// the next line is read.
    std::string_view rawLine() const
    {
        return m_atEnd ? std::string_view()
                       : std::string_view(m_bytes.get() + m_lineStart, m_lineEnd - m_lineStart);
    }
    /// From now on, and for the current line, the bytes are UTF-8.
    void useUtf8();
    /// 1-based number of the current line; 0 once the bytes are used up.
    std::int32_t lineNumber() const { return m_atEnd ? 0 : m_lineNumber; }
    /// How many lines were read: once the bytes are used up, the number of the file's last line.
    std::int32_t linesRead() const { return m_lineNumber; }
    bool isEndMarker() const { return m_line.size() == 1 && m_line[0] == u'\0'; }
    /// The number of the line that was too long, once the reading has stopped there.
    std::int32_t overlongLine() const { return m_overlongLine; }
    /// Whether the current line is the bytes after the last line ending.
    bool isUnterminated() const { return m_unterminated && !m_atEnd; }
    /// The end comes now, in place of the current line.
    void endHere();
    /// Shows `look` the bytes of each line after the current one, without their ending, until it
    /// returns true, and reads none of them: the next line is still the one after the current.
    /// Only lines that end within kHeldLimit bytes of the current line's start are shown.
    LookAhead lookAhead(const std::function<bool(std::string_view)> &look);

private:
    std::size_t findLineEnd(std::size_t from) const;
    std::size_t readChunk(std::size_t keep);
    void stopAtOverlongLine();
    void deliver(std::size_t end);
    void DecodeLineBytes(std::size_t start, std::size_t end);

    ChunkSource m_source;
    // Bytes read: those not yet delivered are [m_next, m_size). Room for what may be held, a
    // chunk and a zero byte after the last, left uninitialised.
    std::unique_ptr<char[]> m_bytes;
    std::size_t m_size = 0;
    std::size_t m_next = 0;
    std::size_t m_lineStart = 0; // the current line's bytes: [m_lineStart, m_lineEnd)
    std::size_t m_lineEnd = 0;
    bool m_utf8 = false;
    bool m_sourceDone = false;
    bool m_unterminated = false;
    std::int32_t m_lineNumber = 0;
    std::int32_t m_overlongLine = 0;
    bool m_atEnd = false;
    std::u16string m_line;
};

} // namespace detail
} // namespace didirade
