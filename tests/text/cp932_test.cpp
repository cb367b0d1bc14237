// The codec is proved over every byte and every double-byte code.
#include "text/cp932.h"

#include <gtest/gtest.h>

#include <utility>

#include <map>

namespace didirade::cp932 {
namespace {

bool standsAlone(unsigned int byte)
{
    return !isLeadByte(static_cast<unsigned char>(byte));
}

TEST(Cp932, EveryByteThatStandsAloneRoundTrips)
{
    for (unsigned int b = 0; b < 0x100; ++b) {
        if (!standsAlone(b))
            continue;
        SCOPED_TRACE(b);
        const char16_t ch = singleByteChar(static_cast<unsigned char>(b));
        EXPECT_EQ(encode(std::u16string(1, ch)), std::string(1, static_cast<char>(b)));
        EXPECT_EQ(encodedLength(std::u16string(1, ch)), 1);
        EXPECT_EQ(decode(std::string(1, static_cast<char>(b))), std::u16string(1, ch));
    }
}

TEST(Cp932, SingleBytesHaveTheirKnownCharacters)
{
    for (unsigned int b = 0; b < 0x80; ++b)
        EXPECT_EQ(singleByteChar(static_cast<unsigned char>(b)), static_cast<char16_t>(b));
    EXPECT_EQ(singleByteChar(0xA1), u'\uFF61');
    EXPECT_EQ(singleByteChar(0xB1), u'\uFF71'); // half-width a
    EXPECT_EQ(singleByteChar(0xDF), u'\uFF9F');
    EXPECT_EQ(singleByteChar(0x80), u'\u0080');
    EXPECT_EQ(singleByteChar(0xA0), u'\uF8F0');
    EXPECT_EQ(singleByteChar(0xFD), u'\uF8F1');
    EXPECT_EQ(singleByteChar(0xFE), u'\uF8F2');
    EXPECT_EQ(singleByteChar(0xFF), u'\uF8F3');
}

TEST(Cp932, EveryDefinedDoubleByteCodeRoundTripsOrGoesToItsPreferredTwin)
{
    std::map<char16_t, std::uint16_t> firstCodeOf;
    int defined = 0;
    int twins = 0;
    for (unsigned int code = 0x8000; code <= 0xFFFF; ++code) {
        const char16_t ch = doubleByteChar(static_cast<std::uint16_t>(code));
        if (ch == kUndefinedChar && code != 0x8145)
            continue;
        SCOPED_TRACE(code);
        ++defined;
        const std::string bytes = encode(std::u16string(1, ch));
        ASSERT_EQ(bytes.size(), 2u);
        EXPECT_EQ(encodedLength(std::u16string(1, ch)), 2);
        const auto back = static_cast<std::uint16_t>(
            static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes[1]));
        if (back != code) {
            // Only a duplicate code may encode elsewhere, and only to a code of the same character.
            EXPECT_EQ(doubleByteChar(back), ch);
            ++twins;
        }
        const std::string pair {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        EXPECT_EQ(decode(pair), std::u16string(1, ch));
        firstCodeOf.emplace(ch, static_cast<std::uint16_t>(code));
    }
    // Code page 932 defines 7,915 characters and 1,880 user-defined ones, some of them twice.
    EXPECT_GT(defined, 9000);
    EXPECT_GT(twins, 300); // the NEC-selected and IBM extension rows
    EXPECT_LT(twins, 500);
}

TEST(Cp932, DuplicateCodesEncodeToThePlatformsChoice)
{
    // NEC row 13 NOT SIGN twin and IBM extension kanji: one character, two codes each.
    EXPECT_EQ(doubleByteChar(0x81CA), doubleByteChar(0xEEF9));
    EXPECT_EQ(encode(std::u16string(1, doubleByteChar(0xEEF9))), "\x81\xCA");
    EXPECT_EQ(doubleByteChar(0xED40), doubleByteChar(0xFA5C));
    EXPECT_EQ(encode(std::u16string(1, doubleByteChar(0xED40))), "\xFA\x5C");
}

TEST(Cp932, KeepsTheMappingsThatSetCodePage932ApartFromShiftJis)
{
    // Written out by hand: where code page 932 differs from JIS, and its choice among twins.
    const std::pair<std::uint16_t, char16_t> decoded[] = {
        {0x815F, u'\uFF3C'}, // FULLWIDTH REVERSE SOLIDUS, not REVERSE SOLIDUS
        {0x8160, u'\uFF5E'}, // FULLWIDTH TILDE, not WAVE DASH
        {0x8161, u'\u2225'}, // PARALLEL TO, not DOUBLE VERTICAL LINE
        {0x817C, u'\uFF0D'}, // FULLWIDTH HYPHEN-MINUS, not MINUS SIGN
        {0x8191, u'\uFFE0'}, // FULLWIDTH CENT SIGN
        {0x81CA, u'\uFFE2'}, // FULLWIDTH NOT SIGN
    };
    for (const auto &[code, ch] : decoded) {
        SCOPED_TRACE(code);
        EXPECT_EQ(doubleByteChar(code), ch);
    }
    EXPECT_EQ(encode(u"\u2252"), "\x81\xE0"); // not NEC row 13's 87 90
    EXPECT_EQ(encode(u"\u2160"), "\x87\x54"); // NEC row 13, not IBM's FA 4A
    EXPECT_EQ(encode(u"\u2170"), "\xFA\x40"); // IBM's, not NEC's selection EE EF
}

TEST(Cp932, UndefinedDoubleByteCodesDecodeToTheMiddleDot)
{
    struct Case
    {
        const char *name;
        std::uint16_t code;
    };
    const Case cases[] = {
        {"every pair led by 80", 0x8040},
        {"80 with its highest trail", 0x80FF},
        {"trail below the range", 0x823F},
        {"trail 7F", 0x827F},
        {"trail above the range", 0x82FD},
        {"trail a line feed", 0x820A},
        {"unassigned row 85", 0x8540},
        {"unassigned code in row 81", 0x81AD},
        {"not a lead byte at all", 0x4142},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(doubleByteChar(c.code), kUndefinedChar);
    }
    for (unsigned int trail = 0; trail < 0x100; ++trail)
        EXPECT_EQ(doubleByteChar(static_cast<std::uint16_t>(0x8000 | trail)), kUndefinedChar);
}

TEST(Cp932, EncodesKnownTexts)
{
    EXPECT_EQ(encode(u"チーム名"), "\x83\x60\x81\x5B\x83\x80\x96\xBC");
    EXPECT_EQ(encode(u"\u3000"), "\x81\x40");
    EXPECT_EQ(encode(u"\uFF21"), "\x82\x60");
    EXPECT_EQ(encode(std::u16string(u"A\0B", 3)), std::string("A\0B", 3));
}

TEST(Cp932, CharactersWithoutAFormBecomeAQuestionMark)
{
    struct Case
    {
        const char *name;
        std::u16string text;
    };
    const Case cases[] = {
        {"Latin small e with acute", u"\u00E9"},
        {"yen sign has no form of its own", u"\u00A5"},
        {"Hangul syllable", u"\uAC00"},
        {"emoji, one character of two units", u"\U0001F600"},
        {"lone high surrogate", std::u16string(1, u'\xD800')},
        {"lone low surrogate", std::u16string(1, u'\xDC00')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(encode(c.text), "?");
        EXPECT_EQ(encodedLength(c.text), 1);
    }
}

TEST(Cp932, DecodeTakesAnyByteAfterALeadByte)
{
    EXPECT_EQ(decode("\x82\xA0\x41"), u"\u3042A");
    EXPECT_EQ(decode("\x82\x0D"), std::u16string(1, kUndefinedChar));
    EXPECT_EQ(decode("A\x82"), u"A" + std::u16string(1, kUndefinedChar));
    EXPECT_EQ(decode(std::string("\0", 1)), std::u16string(1, u'\0'));
}

} // namespace
} // namespace didirade::cp932
