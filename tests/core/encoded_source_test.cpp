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

} // namespace
} // namespace didirade::detail
