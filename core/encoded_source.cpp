#include "core/encoded_source.h"

#include "text/utf8.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace didirade::detail {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Gives the bytes already read in looking for the mark, from `start` on, then the rest. An input
// that has said it ended is not asked again: a terminal would wait for another Ctrl-D.
class Replay
{
public:
    Replay(ChunkSource source, std::array<char, 3> head, std::size_t start, std::size_t size,
        bool ended)
        : m_source(std::move(source))
        , m_head(head)
        , m_next(start)
        , m_size(size)
        , m_ended(ended)
    { }

    std::size_t operator()(std::span<char> out)
    {
        if (m_next == m_size) {
            if (m_ended)
                return 0;
            const std::size_t got = m_source(out);
            m_ended = got == 0;
            return got;
        }
        const std::size_t count = std::min(out.size(), m_size - m_next);
        std::copy_n(m_head.data() + m_next, count, out.data());
        m_next += count;
        return count;
    }

private:
    ChunkSource m_source;
    std::array<char, 3> m_head;
    std::size_t m_next;
    std::size_t m_size;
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

} // namespace

EncodedSource OpenEncodedSource(ChunkSource source)
{
    std::array<char, 3> head {};
    std::size_t size = 0;
    bool ended = false;
    while (size < head.size() && !ended) {
        const std::size_t got = source(std::span(head).subspan(size));
        ended = got == 0;
        size += got;
    }
    const auto startsWith = [&](std::string_view mark) {
        return size >= mark.size() && std::string_view(head.data(), mark.size()) == mark;
    };
    if (startsWith("\xEF\xBB\xBF"))
        return {TextEncoding::Utf8WithBom, Replay(std::move(source), head, 3, size, ended)};
    if (startsWith("\xFF\xFE"))
        return {TextEncoding::Utf16LittleEndian,
            Utf16ToUtf8(Replay(std::move(source), head, 2, size, ended), false)};
    if (startsWith("\xFE\xFF"))
        return {TextEncoding::Utf16BigEndian,
            Utf16ToUtf8(Replay(std::move(source), head, 2, size, ended), true)};
    return {TextEncoding::Cp932, Replay(std::move(source), head, 0, size, ended)};
}

} // namespace didirade::detail
