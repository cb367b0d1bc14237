/*
 * Tests the byte-level INI functions in namespace ini, which work on a whole file held in a string
 * and never touch the disk. findValue decodes code page 932 and returns the value of one key.
 * withValue returns the new bytes with one key set, or nothing when the text cannot be written.
 * unwritableCharacter and canWrite tell in advance whether that refusal will happen. Every writing
 * case reads its result back through findValue, so both directions follow the same rules.
 */
#include "settings/ini_file.h"

#include "text/cp932.h"

#include <gtest/gtest.h>

#include <random>

namespace didirade::ini {
namespace {

using namespace std::string_literals;

TEST(IniFile, FindsTheFirstMatchingKeyOfTheFirstMatchingSection)
{
    struct Case
    {
        const char *name;
        std::string file;
        std::optional<std::u16string> value;
    };
    // Lines end at CR, LF or CR LF, and names match in any ASCII case with blanks trimmed. Only
    // the first section of a name is searched, and within it only the first matching key. One pair
    // of outer double quotes comes off the value. A NUL ends the line's content, and a lead byte
    // cut off by a NUL decodes as kUndefinedChar.
    const Case cases[] = {
        {"empty file", "", std::nullopt},
        {"CR LF lines", "[Option]\r\nTextEditor=vi\r\n", u"vi"},
        {"LF lines", "[Option]\nTextEditor=vi\n", u"vi"},
        {"CR lines", "[Option]\rTextEditor=vi\r", u"vi"},
        {"last line without a line end", "[Option]\r\nTextEditor=vi", u"vi"},
        {"names in any ASCII case", "[oPTION]\r\ntexteditor=vi\r\n", u"vi"},
        {"blanks around names and value", " \t[ Option ]\t\r\n  TextEditor \t=  vi -n \t\r\n",
            u"vi -n"},
        {"text after the closing bracket", "[Option] ; mine\r\nTextEditor=vi\r\n", u"vi"},
        {"equals signs in the value", "[Option]\r\nTextEditor=a=b\r\n", u"a=b"},
        {"double quotes come off", "[Option]\r\nTextEditor=\"  vi  \"\r\n", u"  vi  "},
        {"only the outer quotes come off", "[Option]\r\nTextEditor=\"\"a b\"\"\r\n", u"\"a b\""},
        {"unmatched quote stays", "[Option]\r\nTextEditor=\"vi\r\n", u"\"vi"},
        {"single quotes stay", "[Option]\r\nTextEditor='vi'\r\n", u"'vi'"},
        {"a lone quote stays", "[Option]\r\nTextEditor=\"\r\n", u"\""},
        {"empty value", "[Option]\r\nTextEditor=\r\n", u""},
        {"empty quotes", "[Option]\r\nTextEditor=\"\"\r\n", u""},
        {"key in another section", "[Other]\r\nTextEditor=vi\r\n", std::nullopt},
        {"key after the section ended", "[Option]\r\n[Other]\r\nTextEditor=vi\r\n", std::nullopt},
        {"key before any section", "TextEditor=vi\r\n[Option]\r\n", std::nullopt},
        {"line without equals sign", "[Option]\r\nTextEditor\r\nTextEditor vi\r\n", std::nullopt},
        {"comment", "[Option]\r\n ;TextEditor=vi\r\n", std::nullopt},
        {"header without closing bracket", "[Option\r\nTextEditor=vi\r\n", std::nullopt},
        {"first of two keys", "[Option]\r\nTextEditor=vi\r\nTEXTEDITOR=emacs\r\n", u"vi"},
        {"first of two sections", "[Option]\r\nTextEditor=vi\r\n[Option]\r\nTextEditor=emacs\r\n",
            u"vi"},
        {"key only in a later section of the name",
            "[Option]\r\nCutUniform=1\r\n[Option]\r\nTextEditor=vi\r\n", std::nullopt},
        {"NUL ends the value", "[Option]\r\nTextEditor=vi\0 -n\r\nCutUniform=1\r\n"s, u"vi"},
        {"NUL before the equals sign", "[Option]\r\nText\0Editor=vi\r\n"s, std::nullopt},
        {"NUL after a lead byte", "[Option]\r\nTextEditor=vi\x83\0x\r\n"s,
            u"vi" + std::u16string(1, cp932::kUndefinedChar)},
        {"code page 932 value",
            "[Option]\r\nTextEditor=" + cp932::encode(u"C:\\エディタ\\秀丸.exe"),
            u"C:\\エディタ\\秀丸.exe"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findValue(c.file, u"Option", u"TextEditor"), c.value);
    }
}

TEST(IniFile, MatchesNamesOnCharactersNotBytes)
{
    // ゾ is 83 5D and ゼ is 83 5B: their second bytes are "]" and "[".
    const std::string file = cp932::encode(u"[ゾーン]\r\nゼロ=零\r\n[ｶﾅ]\r\nｷｰ=1\r\n");
    // Names are compared after decoding, so a trail byte that equals a bracket does not end the
    // header early. Half-width katakana, one byte each, match the same way.
    EXPECT_EQ(findValue(file, u"ゾーン", u"ゼロ"), u"零");
    EXPECT_EQ(findValue(file, u"ｶﾅ", u"ｷｰ"), u"1");
    // Case folding is ASCII only: full-width letters are other names.
    EXPECT_EQ(findValue(cp932::encode(u"[Ｏption]\r\nA=1\r\n"), u"option", u"A"), std::nullopt);
}

TEST(IniFile, BytesThatAreNotTextReadAsAFileWithoutTheKey)
{
    // One MiB of random bytes from a fixed seed, so every run parses the same noise.
    std::mt19937 random(4);
    std::string noise(1 << 20, '\0');
    for (char &byte : noise)
        byte = static_cast<char>(random() & 0xFF);
    EXPECT_EQ(findValue(noise, u"Option", u"TextEditor"), std::nullopt);
    // The section placed after the noise is still found, so this noise does not keep the parser
    // from reading the lines after it.
    EXPECT_EQ(findValue(noise + "\n[Option]\nTextEditor=vi\n", u"Option", u"TextEditor"), u"vi");
}

TEST(IniFile, WritesTheKeyAndKeepsEveryOtherByte)
{
    struct Case
    {
        const char *name;
        std::string before;
        std::u16string value;
        std::string after;
    };
    // A replaced line keeps its own line end and takes the key's written spelling, without blanks
    // or quotes. A new key goes right after the section's last key, and a missing section goes at
    // the end. Blanks at either end of the value, or a double quote at both ends, make the writer
    // add one pair of quotes, which findValue takes off again. A file with no line end yet gets CR
    // LF.
    const Case cases[] = {
        {"empty file gets CR LF", "", u"vi", "[Option]\r\nTextEditor=vi\r\n"},
        {"value replaced, LF kept", "[Option]\nTextEditor=x\nCutUniform=1\n", u"vi",
            "[Option]\nTextEditor=vi\nCutUniform=1\n"},
        {"value replaced, that line's CR LF kept", "[Option]\nTextEditor=x\r\nCutUniform=1\n",
            u"vi", "[Option]\nTextEditor=vi\r\nCutUniform=1\n"},
        {"value replaced on a last line without end", "[Option]\r\nTextEditor=x", u"vi",
            "[Option]\r\nTextEditor=vi"},
        {"replaced line takes the written spelling", "[Option]\r\n  texteditor = \"x\" \r\n", u"vi",
            "[Option]\r\nTextEditor=vi\r\n"},
        {"appended after the section's last key",
            "[Option]\r\nCutUniform=1\r\nnoise\r\n; note\r\n\r\n[Other]\r\nA=1\r\n", u"vi",
            "[Option]\r\nCutUniform=1\r\nTextEditor=vi\r\nnoise\r\n; "
            "note\r\n\r\n[Other]\r\nA=1\r\n"},
        {"appended after a header without keys", "[Option]\n\n[Other]\n", u"vi",
            "[Option]\nTextEditor=vi\n\n[Other]\n"},
        {"appended to a header without line end", "[Option]", u"vi",
            "[Option]\r\nTextEditor=vi\r\n"},
        {"appended after a last key without line end", "[Option]\nCutUniform=1", u"vi",
            "[Option]\nCutUniform=1\nTextEditor=vi\n"},
        {"CR lines", "[Option]\rCutUniform=1\r", u"vi", "[Option]\rCutUniform=1\rTextEditor=vi\r"},
        {"CR lines before an empty LF line keep it", "\r[Option]\n\nx", u"vi",
            "\r[Option]\nTextEditor=vi\r\n\nx"},
        {"section appended at the end", "; mine\n[Other]\nA=1\n\n", u"vi",
            "; mine\n[Other]\nA=1\n\n[Option]\nTextEditor=vi\n"},
        {"section appended after a last line without end", "[Other]\r\nA=1", u"vi",
            "[Other]\r\nA=1\r\n[Option]\r\nTextEditor=vi\r\n"},
        {"first of two keys replaced", "[Option]\nTextEditor=a\nTextEditor=b\n", u"vi",
            "[Option]\nTextEditor=vi\nTextEditor=b\n"},
        {"first of two sections gets the key", "[Option]\nA=1\n[Option]\nTextEditor=b\n", u"vi",
            "[Option]\nA=1\nTextEditor=vi\n[Option]\nTextEditor=b\n"},
        {"key before any section is another key", "TextEditor=a\n[Option]\n", u"vi",
            "TextEditor=a\n[Option]\nTextEditor=vi\n"},
        {"commented key is kept", "[Option]\n;TextEditor=a\n", u"vi",
            "[Option]\nTextEditor=vi\n;TextEditor=a\n"},
        {"empty value", "[Option]\r\nTextEditor=vi\r\n", u"", "[Option]\r\nTextEditor=\r\n"},
        {"blanks at the ends are quoted", "", u" vi ", "[Option]\r\nTextEditor=\" vi \"\r\n"},
        {"a quoted value keeps its quotes", "", u"\"/opt/my editor/e\"",
            "[Option]\r\nTextEditor=\"\"/opt/my editor/e\"\"\r\n"},
        {"quotes inside stay as they are", "", u"\"/opt/e\" -n",
            "[Option]\r\nTextEditor=\"/opt/e\" -n\r\n"},
        {"code page 932 value", "", u"C:\\エディタ\\秀丸.exe",
            "[Option]\r\nTextEditor=" + cp932::encode(u"C:\\エディタ\\秀丸.exe") + "\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> after
            = withValue(c.before, u"Option", u"TextEditor", c.value);
        EXPECT_EQ(after, c.after);
        // Reading the result back must give the value written, so nothing the writer adds changes
        // what a later read sees.
        EXPECT_EQ(findValue(after.value_or(""), u"Option", u"TextEditor"), c.value);
    }
}

TEST(IniFile, AValueStopsWhereALineCannotHoldIt)
{
    struct Case
    {
        const char *name;
        std::u16string value;
    };
    // The value is cut at its first LF, CR or NUL, so the rest can never become a line of its own,
    // such as the CutUniform key or the Other header here.
    const Case cases[] = {
        {"line feed", u"vi\nCutUniform=1"},
        {"carriage return", u"vi\r[Other]"},
        {"NUL", std::u16string(u"vi\0x", 4)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> after
            = withValue("[Option]\r\n", u"Option", u"TextEditor", c.value);
        EXPECT_EQ(after, "[Option]\r\nTextEditor=vi\r\n");
    }
}

TEST(IniFile, RefusesACharacterCodePage932CannotHold)
{
    // Written as "?", the key would read back as another value.
    struct Case
    {
        const char *name;
        std::u16string section;
        std::u16string key;
        std::u16string value;
        std::optional<char32_t> unwritable; // of the value
    };
    // unwritableCharacter is given only the value and returns the first character it cannot
    // encode, as one code point. It joins a surrogate pair and returns a lone half as it is.
    // canWrite and withValue also refuse a section or a key that cannot be encoded.
    const Case cases[] = {
        {"emoji, a surrogate pair", u"Option", u"TextEditor", u"/opt/🎹/edit", U'\U0001F3B9'},
        {"CJK character outside the basic plane", u"Option", u"TextEditor", u"C:\\𠮷\\e.exe",
            U'\U00020BB7'},
        {"Latin letter with accent", u"Option", u"TextEditor", u"/home/rené/vi", U'\u00E9'},
        {"Hangul, the first of two", u"Option", u"TextEditor", u"/opt/한글/vi", U'\uD55C'},
        {"lone surrogate half", u"Option", u"TextEditor", u"vi\xD83C", U'\xD83C'},
        {"in the key", u"Option", u"Editör", u"vi", std::nullopt},
        {"in the section", u"Öption", u"TextEditor", u"vi", std::nullopt},
    };
    const std::string before = "[Option]\r\nTextEditor=old\r\n";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unwritableCharacter(c.value), c.unwritable);
        EXPECT_FALSE(canWrite(c.section, c.key, c.value));
        EXPECT_EQ(withValue(before, c.section, c.key, c.value), std::nullopt);
    }
}

TEST(IniFile, WritesEveryCharacterCodePage932Holds)
{
    struct Case
    {
        const char *name;
        std::u16string value;
        std::string bytes;
    };
    // A question mark that belongs to the value is writable and stays a single byte. The last case
    // is checked only up to the line feed, where the value is cut, so the emoji after it is never
    // looked at.
    const Case cases[] = {
        {"a question mark of its own", u"vi?", "vi?"},
        {"Japanese", u"秀丸", "\x8F\x47\x8A\xDB"},
        {"full-width tilde, code page 932's wave dash", u"\uFF5E", "\x81\x60"},
        {"what a line cannot hold is not written", u"vi\n🎹", "vi"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unwritableCharacter(c.value), std::nullopt);
        EXPECT_EQ(withValue("", u"Option", u"TextEditor", c.value),
            "[Option]\r\nTextEditor=" + c.bytes + "\r\n");
    }
}

} // namespace
} // namespace didirade::ini
