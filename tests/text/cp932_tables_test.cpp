// The compiled code page 932 tables against the platform's own converter, code by code: iconv on
// Linux, MultiByteToWideChar and WideCharToMultiByte on Windows.
#include "text/cp932.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace didirade::cp932 {
namespace {

constexpr unsigned int kCodePage = 932;

#ifdef _WIN32

class PlatformCodec
{
public:
    bool ready() const { return IsValidCodePage(kCodePage) != FALSE; }

    // The characters of the bytes, or nothing where the platform refuses them.
    std::optional<std::u16string> decode(std::string_view bytes) const
    {
        wchar_t wide[8];
        const int count = MultiByteToWideChar(
            kCodePage, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), wide, 8);
        if (count <= 0)
            return std::nullopt;
        std::u16string text;
        for (int i = 0; i < count; ++i)
            text.push_back(static_cast<char16_t>(wide[i]));
        return text;
    }

    // The bytes of one unit, or nothing where the platform has no form for it but its default.
    std::optional<std::string> encode(char16_t unit) const
    {
        const auto wide = static_cast<wchar_t>(unit);
        char bytes[8];
        BOOL usedDefault = FALSE;
        const int count = WideCharToMultiByte(
            kCodePage, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, 8, nullptr, &usedDefault);
        if (count <= 0 || usedDefault)
            return std::nullopt;
        return std::string(bytes, static_cast<std::size_t>(count));
    }
};

#else

class Iconv
{
public:
    Iconv(const char *to, const char *from)
        : m_cd(iconv_open(to, from))
    { }
    ~Iconv()
    {
        if (valid())
            iconv_close(m_cd);
    }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // The whole input converted, or nothing where iconv refuses any of it.
    std::optional<std::string> convert(std::string input) const
    {
        std::string output(16, '\0');
        char *in = input.data();
        std::size_t inLeft = input.size();
        char *out = output.data();
        std::size_t outLeft = output.size();
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(m_cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)
            || inLeft != 0)
            return std::nullopt;
        output.resize(output.size() - outLeft);
        return output;
    }

private:
    iconv_t m_cd;
};

class PlatformCodec
{
public:
    bool ready() const { return m_toUtf16.valid() && m_toCp932.valid(); }

    std::optional<std::u16string> decode(std::string_view bytes) const
    {
        const auto utf16 = m_toUtf16.convert(std::string(bytes));
        if (!utf16)
            return std::nullopt;
        std::u16string text;
        for (std::size_t i = 0; i + 1 < utf16->size(); i += 2)
            text.push_back(static_cast<char16_t>(static_cast<unsigned char>((*utf16)[i])
                | static_cast<unsigned char>((*utf16)[i + 1]) << 8));
        return text;
    }

    std::optional<std::string> encode(char16_t unit) const
    {
        return m_toCp932.convert({static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)});
    }

private:
    Iconv m_toUtf16 {"UTF-16LE", "CP932"};
    Iconv m_toCp932 {"CP932", "UTF-16LE"};
};

#endif

std::string hex(unsigned int value, int digits)
{
    std::string text;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        text.push_back("0123456789ABCDEF"[value >> shift & 0xF]);
    return text;
}

std::string unitName(char16_t unit)
{
    std::string name = "U+";
    name += hex(unit, 4);
    return name;
}

std::string bytesName(std::string_view bytes)
{
    std::string name;
    for (const char byte : bytes) {
        if (!name.empty())
            name += ' ';
        name += hex(static_cast<unsigned char>(byte), 2);
    }
    return name;
}

std::string textName(const std::optional<std::u16string> &text)
{
    if (!text)
        return "refuses";
    std::string name;
    for (const char16_t unit : *text) {
        if (!name.empty())
            name += ' ';
        name += unitName(unit);
    }
    return name.empty() ? "nothing" : name;
}

// The codes where the table and the platform differ: all counted, the first few named.
class Mismatches
{
public:
    void add(std::string_view code, const std::string &table, const std::string &platform)
    {
        if (m_named.size() < 20)
            m_named.push_back(std::string(code) + ": table " + table + ", platform " + platform);
        ++m_count;
    }
    int count() const { return m_count; }

    friend std::ostream &operator<<(std::ostream &out, const Mismatches &mismatches)
    {
        out << mismatches.m_count << " codes differ";
        for (const auto &line : mismatches.m_named)
            out << "\n  " << line;
        return out;
    }

private:
    std::vector<std::string> m_named;
    int m_count = 0;
};

// The single bytes whose characters are this program's own choice: the platforms differ on them.
bool isStrayByte(unsigned int byte)
{
    return byte == 0x80 || byte == 0xA0 || byte >= 0xFD;
}

bool isTrailByte(unsigned int byte)
{
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

TEST(Cp932Tables, EveryByteStandingAloneMatchesThePlatform)
{
    const PlatformCodec platform {};
    ASSERT_TRUE(platform.ready()) << "the platform has no code page 932 converter";
    Mismatches mismatches;
    for (unsigned int b = 0; b < 0x100; ++b) {
        if (isLeadByte(static_cast<unsigned char>(b)) || isStrayByte(b))
            continue;
        const std::string bytes(1, static_cast<char>(b));
        const char16_t ours = singleByteChar(static_cast<unsigned char>(b));
        const auto theirs = platform.decode(bytes);
        if (theirs != std::u16string(1, ours))
            mismatches.add(bytesName(bytes), unitName(ours), textName(theirs));
    }
    EXPECT_EQ(mismatches.count(), 0) << mismatches;
}

TEST(Cp932Tables, EveryDoubleByteCodeMatchesThePlatform)
{
    const PlatformCodec platform {};
    ASSERT_TRUE(platform.ready()) << "the platform has no code page 932 converter";
    Mismatches mismatches;
    int defined = 0;
    for (unsigned int lead = 0x81; lead <= 0xFC; ++lead) {
        for (unsigned int trail = 0x40; trail <= 0xFC; ++trail) {
            if (!isLeadByte(static_cast<unsigned char>(lead)) || !isTrailByte(trail))
                continue;
            const std::string bytes {static_cast<char>(lead), static_cast<char>(trail)};
            const char16_t ours = doubleByteChar(static_cast<std::uint16_t>(lead << 8 | trail));
            const auto theirs = platform.decode(bytes);
            // A code the platform refuses, or reads as anything but one character, is undefined.
            const bool one = theirs && theirs->size() == 1;
            defined += one ? 1 : 0;
            if (ours != (one ? (*theirs)[0] : kUndefinedChar))
                mismatches.add(bytesName(bytes), unitName(ours), textName(theirs));
        }
    }
    EXPECT_EQ(mismatches.count(), 0) << mismatches;
    EXPECT_GT(defined, 9000) << "the platform's converter is not code page 932 as Windows has it";
}

TEST(Cp932Tables, EveryUnitEncodesAsThePlatformDoes)
{
    const PlatformCodec platform {};
    ASSERT_TRUE(platform.ready()) << "the platform has no code page 932 converter";
    Mismatches mismatches;
    for (unsigned int u = 0; u < 0x10000; ++u) {
        const auto unit = static_cast<char16_t>(u);
        // Surrogates are not characters, and the stray bytes' characters are ours alone.
        if ((u >= 0xD800 && u <= 0xDFFF) || u == 0x80 || (u >= 0xF8F0 && u <= 0xF8F3))
            continue;
        const std::string ours = encode(std::u16string(1, unit));
        const auto theirs = platform.encode(unit);
        // The platform may also map a character one way, to bytes that read as another one (the
        // C library's U+00A5 to 5C); only a form that reads back as the same character counts.
        const bool readsBack = theirs && platform.decode(*theirs) == std::u16string(1, unit);
        if (ours != (readsBack ? *theirs : "?"))
            mismatches.add(unitName(unit), bytesName(ours),
                !theirs ? "refuses" : bytesName(*theirs) + (readsBack ? "" : " one way"));
    }
    EXPECT_EQ(mismatches.count(), 0) << mismatches;
}

#ifndef _WIN32
// The characters that other converters give for code page 932 bytes take those very bytes. Tried
// on every unit against iconv, whose one-way mappings they are; Windows' converter has them only
// as best fit.
TEST(Cp932Tables, CharactersOfOtherConvertersTakeTheBytesThePlatformGivesThem)
{
    const PlatformCodec platform {};
    ASSERT_TRUE(platform.ready()) << "the platform has no code page 932 converter";
    Mismatches mismatches;
    std::u16string oneWay;
    for (unsigned int u = 0; u < 0x10000; ++u) {
        const auto unit = static_cast<char16_t>(u);
        if (u >= 0xD800 && u <= 0xDFFF)
            continue;
        const auto theirs = platform.encode(unit);
        const bool readsBack = theirs && platform.decode(*theirs) == std::u16string(1, unit);
        if (!theirs || readsBack) {
            if (ownCharacter(unit) != unit)
                mismatches.add(unitName(unit), unitName(ownCharacter(unit)), "no one-way form");
            continue;
        }
        oneWay += unit;
        const std::string ours = encode(std::u16string(1, ownCharacter(unit)));
        if (ours != *theirs)
            mismatches.add(unitName(unit), bytesName(ours), bytesName(*theirs));
    }
    EXPECT_EQ(mismatches.count(), 0) << mismatches;
    EXPECT_EQ(oneWay, u"\u00A2\u00A3\u00A5\u00AC\u2014\u2016\u203E\u2212\u301C");
}
#endif

} // namespace
} // namespace didirade::cp932
