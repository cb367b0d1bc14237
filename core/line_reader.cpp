#include "core/line_reader.h"

#include "text/cp932.h"
#include "text/utf8.h"

#include <climits>
#include <cstring>
#include <span>
#include <utility>

namespace didirade::detail {

namespace {

// Code page 932 as the game reads it: 80 leads a pair too, and a lead byte takes the byte after
// it as its trail whatever it is, also the one at `end`, which must be there.
void decodeCp932(const char *begin, const char *end, std::u16string &line)
{
    const cp932::DecodeTables &tables = cp932::decodeTables();
    line.resize(static_cast<std::size_t>(end - begin)); // never more characters than bytes
    char16_t *out = line.data();
    for (const char *k = begin; k < end;) {
        const auto byte = static_cast<unsigned char>(*k);
        if ((byte >= 0x80 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC)) {
            const auto trail = static_cast<unsigned char>(k[1]);
            *out++ = tables.doubles[(byte << 8 | trail) - 0x8000];
            k += 2;
        } else {
            *out++ = tables.single[byte];
            k += 1;
        }
    }
    line.resize(static_cast<std::size_t>(out - line.data()));
}

} // namespace

std::u16string DecodeUtf8Line(std::string_view bytes)
{
    std::u16string line = FromUtf8(bytes);
    for (char16_t &c : line)
        c = cp932::ownCharacter(c);
    return line;
}

LineReader::LineReader(ChunkSource source)
    : m_source(std::move(source))
    , m_bytes(new char[kHeldLimit + kChunkSize + 1])
{ }

void LineReader::ReadNextLine()
{
    m_line.clear();
    std::size_t scanned = 0; // bytes after m_next known to hold no line ending
    while (!m_atEnd) {
        const std::size_t end = findLineEnd(m_next + scanned);
        if (end == m_size) {
            scanned = m_size - m_next;
            // Stopped here whether or not a line ending would follow, so that no input, a
            // pipe without end among them, is read on for ever.
            if (scanned > kLineByteLimit)
                return stopAtOverlongLine();
            if (m_sourceDone) {
                if (scanned == 0) {
                    m_atEnd = true;
                    break;
                }
                // A last line without its ending, as Notepad saves it. A lead byte last of all
                // pairs with a zero byte, as it would with one after the data, never with
                // whatever lies beyond.
                m_bytes[m_size] = '\0';
                m_unterminated = true;
                deliver(m_size);
                m_next = m_size;
                return;
            }
            readChunk(m_next);
            continue;
        }
        if (end - m_next > kLineByteLimit)
            return stopAtOverlongLine();
        // A CR as the last byte read may be the first half of a CR LF.
        if (m_bytes[end] == '\r' && end + 1 == m_size && !m_sourceDone) {
            scanned = end - m_next;
            readChunk(m_next);
            continue;
        }
        deliver(end);
        m_next = end + 1;
        if (m_bytes[end] == '\r' && m_next < m_size && m_bytes[m_next] == '\n')
            ++m_next;
        return;
    }
    m_line.assign(1, u'\0');
}

// Makes the bytes [m_next, end) the current line.
void LineReader::deliver(std::size_t end)
{
    m_lineStart = m_next;
    m_lineEnd = end;
    DecodeLineBytes(m_next, end);
    // Two thousand million lines can only be blank ones; their numbers stop counting.
    if (m_lineNumber < INT32_MAX)
        ++m_lineNumber;
}

void LineReader::endHere()
{
    m_atEnd = true;
    m_line.assign(1, u'\0');
}

void LineReader::useUtf8()
{
    m_utf8 = true;
    if (!m_atEnd)
        DecodeLineBytes(m_lineStart, m_lineEnd);
}

// The first CR or LF at or after `from`, or m_size when there is none.
std::size_t LineReader::findLineEnd(std::size_t from) const
{
    const char *bytes = m_bytes.get();
    while (from < m_size && bytes[from] != '\r' && bytes[from] != '\n')
        ++from;
    return from;
}

LookAhead LineReader::lookAhead(const std::function<bool(std::string_view)> &look)
{
    if (m_atEnd)
        return LookAhead::Ended;
    std::size_t from = m_next;
    for (;;) {
        // Only lines that end within kHeldLimit bytes of the current line's start are shown,
        // however the bytes came, so that a pipe looks as far as a file.
        const std::size_t limit = m_lineStart + kHeldLimit;
        const std::size_t end = findLineEnd(from);
        if (end >= limit)
            return LookAhead::Limit;
        // As in ReadNextLine: a line counts once its ending is found, and a CR last of the bytes
        // read may be the first half of a CR LF.
        const bool more = end == m_size || (m_bytes[end] == '\r' && end + 1 == m_size);
        if (more && !m_sourceDone) {
            from -= readChunk(m_lineStart);
            continue;
        }
        if (end == m_size || end - from > kLineByteLimit)
            return LookAhead::Ended;
        if (look(std::string_view(m_bytes.get() + from, end - from)))
            return LookAhead::Stopped;
        from = end + 1;
        if (m_bytes[end] == '\r' && from < m_size && m_bytes[from] == '\n')
            ++from;
    }
}

// Keeps the bytes from `keep` on and appends the next chunk after them, so that what is held
// never passes what is kept plus one chunk. Says how far the kept bytes moved.
std::size_t LineReader::readChunk(std::size_t keep)
{
    const std::size_t held = m_size - keep;
    std::memmove(m_bytes.get(), m_bytes.get() + keep, held);
    // The current line's bytes, if it was not kept, are no longer wanted.
    m_lineStart = m_lineStart >= keep ? m_lineStart - keep : 0;
    m_lineEnd = m_lineEnd >= keep ? m_lineEnd - keep : 0;
    m_next -= keep;
    const std::size_t got = m_source(std::span(m_bytes.get() + held, kChunkSize));
    m_size = held + got;
    m_sourceDone = got == 0;
    return keep;
}

void LineReader::stopAtOverlongLine()
{
    m_overlongLine = m_lineNumber < INT32_MAX ? m_lineNumber + 1 : INT32_MAX;
    endHere();
}

// Decodes the bytes [start, end). A lead byte takes the next byte as its trail even when that
// is the line's ending, which is still there, or the zero byte after the last line, so the look
// never leaves the bytes.
void LineReader::DecodeLineBytes(std::size_t start, std::size_t end)
{
    if (m_utf8)
        m_line = DecodeUtf8Line(std::string_view(m_bytes.get() + start, end - start));
    else
        decodeCp932(m_bytes.get() + start, m_bytes.get() + end, m_line);
}

bool ReadsBack(char16_t c)
{
    std::string bytes = cp932::encode(std::u16string_view(&c, 1));
    bytes.push_back('\0'); // what a lead byte alone pairs with at the end of the data
    std::u16string back;
    decodeCp932(bytes.data(), bytes.data() + bytes.size() - 1, back);
    return back.size() == 1 && back[0] == c;
}

} // namespace didirade::detail
