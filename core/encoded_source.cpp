#include "core/encoded_source.h"

#include "text/utf8.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace didirade::detail {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Gives the bytes already read in looking at the input's start, from `start` on, then the rest.
// An input that has said it ended is not asked again: a terminal would wait for another Ctrl-D.
class Replay
{
public:
    Replay(ChunkSource source, std::string head, std::size_t start, bool ended)
        : m_source(std::move(source))
        , m_head(std::move(head))
        , m_next(start)
        , m_ended(ended)
    { }

    std::size_t operator()(std::span<char> out)
    {
        if (m_next == m_head.size()) {
            if (m_ended)
                return 0;
            const std::size_t got = m_source(out);
            m_ended = got == 0;
            return got;
        }
        const std::size_t count = std::min(out.size(), m_head.size() - m_next);
        std::copy_n(m_head.data() + m_next, count, out.data());
        m_next += count;
        if (m_next == m_head.size()) {
            std::string().swap(m_head);
            m_next = 0;
        }
        return count;
    }

private:
    ChunkSource m_source;
    std::string m_head;
    std::size_t m_next;
    bool m_ended;
};

// UTF-16 in, UTF-8 out, a chunk at a time; what a chunk ends in the middle of waits for the next.
class Utf16ToUtf8
{
public:
    Utf16ToUtf8(ChunkSource source, bool bigEndian)
        : m_source(std::move(source))
        , m_bigEndian(bigEndian)
    { }

    std::size_t operator()(std::span<char> out)
    {
        while (m_readyNext == m_ready.size()) {
            if (!convertMore())
                return 0;
        }
        const std::size_t count = std::min(out.size(), m_ready.size() - m_readyNext);
        std::copy_n(m_ready.data() + m_readyNext, count, out.data());
        m_readyNext += count;
        return count;
    }

private:
    char16_t unitAt(std::size_t i) const
    {
        const auto first = static_cast<unsigned char>(m_raw[i]);
        const auto second = static_cast<unsigned char>(m_raw[i + 1]);
        return static_cast<char16_t>(m_bigEndian ? first << 8 | second : second << 8 | first);
    }

    // Reads the next chunk after what the last one left over and converts it; false at the end,
    // once nothing is left to give.
    bool convertMore()
    {
        m_ready.clear();
        m_readyNext = 0;
        if (m_ended)
            return false;
        const std::size_t got
            = m_source(std::span(m_raw.data() + m_leftover, m_raw.size() - m_leftover));
        const std::size_t held = m_leftover + got;
        if (got == 0) {
            m_ended = true;
            // An odd byte or a high surrogate that the input ends on.
            if (m_leftover > 0)
                AppendUtf8(kReplacement, m_ready);
            m_leftover = 0;
            return !m_ready.empty();
        }
        std::size_t i = 0;
        while (i + 2 <= held) {
            const char16_t unit = unitAt(i);
            if (IsHighSurrogate(unit)) {
                if (i + 4 > held)
                    break; // its partner may come with the next chunk
                const char16_t low = unitAt(i + 2);
                if (IsLowSurrogate(low)) {
                    AppendUtf8(CombineSurrogates(unit, low), m_ready);
                    i += 4;
                    continue;
                }
                AppendUtf8(kReplacement, m_ready);
            } else {
                AppendUtf8(IsLowSurrogate(unit) ? kReplacement : unit, m_ready);
            }
            i += 2;
        }
        m_leftover = held - i;
        std::copy_n(m_raw.data() + i, m_leftover, m_raw.data());
        return true;
    }

    ChunkSource m_source;
    bool m_bigEndian;
    std::vector<char> m_raw = std::vector<char>(kChunkSize);
    std::size_t m_leftover = 0;
    bool m_ended = false;
    std::string m_ready;
    std::size_t m_readyNext = 0;
};

// The first bytes of an input, read only as far as asked.
class Head
{
public:
    explicit Head(ChunkSource &source)
        : m_source(source)
    { }

    // Whether the input has `count` bytes; reads up to `atMost` of them to find out.
    bool reach(std::size_t count, std::size_t atMost)
    {
        while (m_bytes.size() < count && !m_ended) {
            const std::size_t held = m_bytes.size();
            m_bytes.resize(std::max(atMost, count));
            const std::size_t got = m_source(std::span(m_bytes).subspan(held));
            m_bytes.resize(held + got);
            m_ended = got == 0;
        }
        return m_bytes.size() >= count;
    }

    bool startsWith(std::string_view mark) const
    {
        return std::string_view(m_bytes).starts_with(mark);
    }
    unsigned char at(std::size_t i) const { return static_cast<unsigned char>(m_bytes[i]); }
    std::string take() { return std::move(m_bytes); }
    bool ended() const { return m_ended; }

private:
    ChunkSource &m_source;
    std::string m_bytes;
    bool m_ended = false;
};

// How far UTF-16 without a mark is looked for: a first line of up to 2,047 characters. Little
// enough that no pipe is read far beyond what a reading of its first lines would take.
constexpr std::size_t kUnmarkedScanLimit = 4 * 1024;

bool isLineBreakByte(unsigned char byte)
{
    return byte == 0x0D || byte == 0x0A;
}

// UTF-16 without a mark, as some tools write it: taken two bytes at a time, the first line ending
// is CR LF in one byte order, and all before it is UTF-16 in that order. Read as code page 932,
// such a file has a line of one zero byte second, which ends the reading with nothing read. Says
// whether it is big-endian.
std::optional<bool> unmarkedUtf16BigEndian(Head &head)
{
    std::size_t end = 0; // where the first line ending starts
    for (;; end += 2) {
        if (end + 2 > kUnmarkedScanLimit || !head.reach(end + 2, kUnmarkedScanLimit))
            return std::nullopt;
        if (isLineBreakByte(head.at(end)) && head.at(end + 1) == 0)
            break;
        if (head.at(end) == 0 && isLineBreakByte(head.at(end + 1)))
            break;
    }
    const bool big = head.at(end) == 0;
    constexpr std::array<unsigned char, 4> kCrLf {0x0D, 0x00, 0x0A, 0x00};
    if (!head.reach(end + 4, end + 4))
        return std::nullopt;
    for (std::size_t k = 0; k < kCrLf.size(); ++k) {
        if (head.at(end + k) != kCrLf[big ? k ^ 1 : k])
            return std::nullopt;
    }
    const auto unitAt = [&](std::size_t at) {
        return static_cast<char16_t>(
            big ? head.at(at) << 8 | head.at(at + 1) : head.at(at + 1) << 8 | head.at(at));
    };
    for (std::size_t at = 0; at < end; at += 2) {
        const char16_t unit = unitAt(at);
        if (IsHighSurrogate(unit) && at + 2 < end && IsLowSurrogate(unitAt(at + 2)))
            at += 2;
        else if (IsHighSurrogate(unit) || IsLowSurrogate(unit))
            return std::nullopt;
    }
    return big;
}

} // namespace

EncodedSource OpenEncodedSource(ChunkSource source)
{
    Head head(source);
    head.reach(3, 3);
    const auto replayFrom = [&](std::size_t start) {
        const bool ended = head.ended();
        return Replay(std::move(source), head.take(), start, ended);
    };
    if (head.startsWith("\xEF\xBB\xBF"))
        return {TextEncoding::Utf8WithBom, replayFrom(3)};
    if (head.startsWith("\xFF\xFE"))
        return {TextEncoding::Utf16LittleEndian, Utf16ToUtf8(replayFrom(2), false)};
    if (head.startsWith("\xFE\xFF"))
        return {TextEncoding::Utf16BigEndian, Utf16ToUtf8(replayFrom(2), true)};
    if (const auto big = unmarkedUtf16BigEndian(head)) {
        const TextEncoding encoding
            = *big ? TextEncoding::Utf16BigEndian : TextEncoding::Utf16LittleEndian;
        return {encoding, Utf16ToUtf8(replayFrom(0), *big)};
    }
    return {TextEncoding::Cp932, replayFrom(0)};
}

} // namespace didirade::detail
