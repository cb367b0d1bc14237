// The tables are compiled in (text/cp932_tables.cpp, made by scripts/make-cp932-tables from the
// platform's converter), so a character costs one look-up and nothing is built or loaded at start.
#include "text/cp932.h"

#include "text/cp932_tables.h"
#include "text/utf8.h"

#include <array>

namespace didirade::cp932 {
namespace {

using detail::kDoubleByteChars;
using detail::kEncodedUnits;
using detail::kSingleByteChars;

} // namespace

const DecodeTables &decodeTables()
{
    static constexpr DecodeTables tables {kSingleByteChars.data(), kDoubleByteChars.data()};
    return tables;
}

char16_t singleByteChar(unsigned char byte)
{
    return kSingleByteChars[byte];
}

char16_t doubleByteChar(std::uint16_t code)
{
    if (code < 0x8000)
        return kUndefinedChar;
    return kDoubleByteChars[code - 0x8000u];
}

void appendEncoded(std::u16string_view text, std::string &out)
{
    const std::size_t start = out.size();
    out.resize(start + 2 * text.size());
    char *p = out.data() + start;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A character outside the basic plane is one character, so one "?".
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
            ++i;
        const std::uint16_t code = kEncodedUnits[c];
        if (code >= 0x100)
            *p++ = static_cast<char>(code >> 8);
        *p++ = static_cast<char>(code & 0xFF);
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
}

bool canEncode(char16_t c)
{
    return !IsHighSurrogate(c) && !IsLowSurrogate(c) && (kEncodedUnits[c] != u'?' || c == u'?');
}

char16_t ownCharacter(char16_t c)
{
    // Each character of another converter, and code page 932's own for the same bytes.
    static constexpr std::array<std::array<char16_t, 2>, 9> kOneWay {{
        {u'\u301C', u'\uFF5E'}, // WAVE DASH: 81 60
        {u'\u2016', u'\u2225'}, // DOUBLE VERTICAL LINE: 81 61
        {u'\u2212', u'\uFF0D'}, // MINUS SIGN: 81 7C
        {u'\u00A2', u'\uFFE0'}, // CENT SIGN: 81 91
        {u'\u00A3', u'\uFFE1'}, // POUND SIGN: 81 92
        {u'\u00AC', u'\uFFE2'}, // NOT SIGN: 81 CA
        {u'\u2014', u'\u2015'}, // EM DASH: 81 5C
        {u'\u00A5', u'\\'}, // YEN SIGN: 5C
        {u'\u203E', u'~'}, // OVERLINE: 7E
    }};
    for (const auto &[theirs, ours] : kOneWay) {
        if (c == theirs)
            return ours;
    }
    return c;
}

std::string encode(std::u16string_view text)
{
    std::string out;
    appendEncoded(text, out);
    return out;
}

std::int32_t encodedLength(std::u16string_view text)
{
    std::int32_t length = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
            ++i;
        length += kEncodedUnits[c] >= 0x100 ? 2 : 1;
    }
    return length;
}

std::u16string decode(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (!isLeadByte(b)) {
            text.push_back(singleByteChar(b));
        } else if (i + 1 < bytes.size()) {
            text.push_back(doubleByteChar(
                static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(bytes[i + 1]))));
            ++i;
        } else {
            text.push_back(kUndefinedChar);
        }
    }
    return text;
}

} // namespace didirade::cp932
