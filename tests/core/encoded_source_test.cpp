#include "core/encoded_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace didirade::detail {
namespace {

// A source that gives its bytes `piece` at a time and counts the calls after it said it ended.
struct CountingSource
{
    std::string bytes;
    std::size_t piece = 1;
    std::size_t next = 0;
    int callsAfterEnd = 0;
    bool ended = false;

    std::size_t read(std::span<char> out)
    {
        if (ended) {
            ++callsAfterEnd;
            return 0;
        }
        const std::size_t count = std::min({piece, out.size(), bytes.size() - next});
        std::copy_n(bytes.data() + next, count, out.data());
        next += count;
        ended = count == 0;
        return count;
    }
};

// All that the opened source gives, read until it says it ended, and then once more.
std::string drain(EncodedSource &source)
{
    std::string all;
    char buffer[5];
    for (std::size_t got; (got = source.bytes(buffer)) != 0;)
        all.append(buffer, got);
    EXPECT_EQ(source.bytes(buffer), 0u) << "an ended source stays ended";
    return all;
}

// `count` little-endian "A"s, then CR LF.
std::string unitsThenCrLf(std::size_t count)
{
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes += std::string("A\0", 2);
    return bytes + std::string("\x0D\x00\x0A\x00", 4);
}

TEST(EncodedSource, DropsTheMarkAndTurnsUtf16IntoUtf8)
{
    struct Case
    {
        const char *name;
        std::string bytes;
        TextEncoding encoding;
        std::string given;
    };
    const Case cases[] = {
        {"nothing", "", TextEncoding::Cp932, ""},
        {"two bytes", "ab", TextEncoding::Cp932, "ab"},
        {"code page 932 as it is", "\x90\xC2\r\n", TextEncoding::Cp932, "\x90\xC2\r\n"},
        {"UTF-8 mark dropped", "\xEF\xBB\xBF\xE9\x9D\x92", TextEncoding::Utf8WithBom,
            "\xE9\x9D\x92"},
        {"UTF-8 mark alone", "\xEF\xBB\xBF", TextEncoding::Utf8WithBom, ""},
        {"UTF-16 little-endian", std::string("\xFF\xFE\x52\x97\x0D\x00\x0A\x00", 8),
            TextEncoding::Utf16LittleEndian, "\xE9\x9D\x92\r\n"},
        {"UTF-16 big-endian", std::string("\xFE\xFF\x97\x52\x00\x41", 6),
            TextEncoding::Utf16BigEndian, "\xE9\x9D\x92\x41"},
        // 不 is 0D 4E little-endian: a CR byte that is no line ending.
        {"a unit holding a CR byte", std::string("\xFF\xFE\x0D\x4E", 4),
            TextEncoding::Utf16LittleEndian, "\xE4\xB8\x8D"},
        {"a surrogate pair", std::string("\xFE\xFF\xD8\x3D\xDE\x42", 6),
            TextEncoding::Utf16BigEndian, "\xF0\x9F\x99\x82"},
        {"a high surrogate without its partner", std::string("\xFE\xFF\xD8\x3D\x00\x41", 6),
            TextEncoding::Utf16BigEndian, "\xEF\xBF\xBD\x41"},
        {"a low surrogate alone", std::string("\xFE\xFF\xDE\x42", 4), TextEncoding::Utf16BigEndian,
            "\xEF\xBF\xBD"},
        {"a high surrogate at the end", std::string("\xFE\xFF\x00\x41\xD8\x3D", 6),
            TextEncoding::Utf16BigEndian, "\x41\xEF\xBF\xBD"},
        {"an odd byte at the end", std::string("\xFF\xFE\x41\x00\x42", 5),
            TextEncoding::Utf16LittleEndian, "\x41\xEF\xBF\xBD"},
        // Without a mark, the first line ending tells UTF-16 and its byte order.
        {"UTF-16 little-endian without a mark", std::string("\x52\x97\x0D\x00\x0A\x00\x41\x00", 8),
            TextEncoding::Utf16LittleEndian, "\xE9\x9D\x92\r\nA"},
        {"UTF-16 big-endian without a mark", std::string("\x97\x52\x00\x0D\x00\x0A\x00\x41", 8),
            TextEncoding::Utf16BigEndian, "\xE9\x9D\x92\r\nA"},
        {"an empty first line without a mark", std::string("\x0D\x00\x0A\x00", 4),
            TextEncoding::Utf16LittleEndian, "\r\n"},
        // 上 is 0A 4E little-endian: an LF byte that is no line ending.
        {"a unit holding an LF byte before the first line ending",
            std::string("\x0A\x4E\x0D\x00\x0A\x00", 6), TextEncoding::Utf16LittleEndian,
            "\xE4\xB8\x8A\r\n"},
        {"a surrogate pair before the first line ending",
            std::string("\xD8\x3D\xDE\x42\x00\x0D\x00\x0A", 8), TextEncoding::Utf16BigEndian,
            "\xF0\x9F\x99\x82\r\n"},
        {"the first line ending at the end of the first 4 KiB", unitsThenCrLf(2047),
            TextEncoding::Utf16LittleEndian, std::string(2047, 'A') + "\r\n"},
        // Anything else is code page 932, its bytes as they are.
        {"the first line ending after the first 4 KiB", unitsThenCrLf(2048), TextEncoding::Cp932,
            unitsThenCrLf(2048)},
        {"a lone surrogate before the first line ending",
            std::string("\x3D\xD8\x0D\x00\x0A\x00", 6), TextEncoding::Cp932,
            std::string("\x3D\xD8\x0D\x00\x0A\x00", 6)},
        {"a first line ending of LF alone", std::string("\x41\x00\x0A\x00", 4), TextEncoding::Cp932,
            std::string("\x41\x00\x0A\x00", 4)},
        {"a zero byte before CR LF", std::string("x\0y\r\n", 5), TextEncoding::Cp932,
            std::string("x\0y\r\n", 5)},
        {"a line of one zero byte", std::string("\0\r\n", 3), TextEncoding::Cp932,
            std::string("\0\r\n", 3)},
        {"CR LF in the two byte orders", std::string("\x0D\x00\x00\x0A", 4), TextEncoding::Cp932,
            std::string("\x0D\x00\x00\x0A", 4)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::size_t piece :
            {std::size_t {1}, std::size_t {2}, std::size_t {3}, kChunkSize}) {
            SCOPED_TRACE(piece);
            CountingSource counting {c.bytes, piece};
            EncodedSource source = OpenEncodedSource(
                [&counting](std::span<char> out) { return counting.read(out); });
            EXPECT_EQ(source.encoding, c.encoding);
            EXPECT_EQ(drain(source), c.given);
            // A terminal that said it ended would wait for another Ctrl-D.
            EXPECT_EQ(counting.callsAfterEnd, 0);
        }
    }
}

// A pipe or a terminal is read no further than telling the encoding takes: three bytes for a
// mark, the first line ending for UTF-16 without one, and never more than 4 KiB for code page
// 932, which has no such line ending.
TEST(EncodedSource, ReadsNoFurtherThanItMustToTell)
{
    const std::string rest(10000, 'a');
    struct Case
    {
        const char *name;
        std::string bytes;
        std::size_t read; ///< when the source gives a byte at a time
    };
    const Case cases[] = {
        {"a UTF-8 mark", "\xEF\xBB\xBF" + rest, 3},
        {"a UTF-16 mark", "\xFF\xFE" + rest, 3},
        {"UTF-16 without a mark", std::string("\x52\x97\x0D\x00\x0A\x00", 6) + rest, 6},
        {"LF alone first in UTF-16", std::string("\x41\x00\x0A\x00", 4) + rest, 6},
        {"code page 932", "ab\r\n" + rest, 4096},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::size_t piece : {std::size_t {1}, kChunkSize}) {
            SCOPED_TRACE(piece);
            CountingSource counting {c.bytes, piece};
            const EncodedSource source = OpenEncodedSource(
                [&counting](std::span<char> out) { return counting.read(out); });
            if (piece == 1)
                EXPECT_EQ(counting.next, c.read);
            else
                EXPECT_LE(counting.next, std::size_t {4096 + 2});
        }
    }
}

} // namespace
} // namespace didirade::detail
