/*
 * Builds team files as UTF-16 lines: ValidTeamBlock writes one block with the '00 headers and
 * values stamped with the team number, ValidTeamFile puts kTeamCount blocks after one comment
 * line, and the ToFileBytes overloads turn lines into file bytes. ValidTable feeds those bytes to
 * ReadTeamBytes.
 */
#include "team_text_builder.h"

#include "core/team_reader.h"
#include "team_headers.h"
#include "text/concat.h"
#include "text/cp932.h"
#include "text/utf8.h"

namespace didirade::test {
namespace {

// Digits and a minus sign are ASCII, so each char widens to the same char16_t value.
std::u16string number(int n)
{
    std::u16string text;
    for (char c : std::to_string(n))
        text.push_back(static_cast<char16_t>(c));
    return text;
}

// Pads to two digits: 7 gives "07" and 12 stays "12"; 100 and above give three digits.
std::u16string twoDigits(int n)
{
    return n < 10 ? Concat({u"0", number(n)}) : number(n);
}

} // namespace

Lines ValidTeamBlock(int n)
{
    const std::u16string t = twoDigits(n);
    Lines lines;
    lines.push_back(headers::Separator());
    lines.push_back(headers::TeamLine00());
    lines.push_back(u"  青空" + t + u"            青" + t + u"         青   青空球場" + t);
    lines.push_back(u"");
    lines.push_back(headers::UniformLine00());
    lines.push_back(u"  uni" + t + u"_h uni" + t + u"_v          sym" + t + u"        bgm" + t);
    lines.push_back(u"");
    lines.push_back(headers::Manager());
    lines.push_back(u"  監督" + t + u"           1  2  3  4  5  6  7  8  9");
    lines.push_back(u"");
    lines.push_back(headers::Fielders00());
    // The first column is k % 10, so fielders 10 and 16 show 0 and 6; the last column runs from 51
    // to 66.
    for (int k = 1; k <= kFielderCount; ++k)
        lines.push_back(number(k % 10) + u" 野手" + t + twoDigits(k)
            + u"        右 捕 A B C D E S A B C D E S - A  1 " + number(50 + k));
    lines.push_back(u"");
    lines.push_back(headers::Pitchers00());
    // For twelve pitchers the speeds run 141 to 152 and the last column 101 to 112.
    for (int m = 1; m <= kPitcherCount; ++m)
        lines.push_back(u"P 投手" + t + twoDigits(m) + u"        右 先 " + number(140 + m)
            + u"  A  B  C  D  E  S  9 " + number(100 + m));
    lines.push_back(u"");
    return lines;
}

Lines ValidTeamFile()
{
    Lines lines {u"; a file made for the tests"};
    for (int n = 1; n <= kTeamCount; ++n) {
        const Lines block = ValidTeamBlock(n);
        lines.insert(lines.end(), block.begin(), block.end());
    }
    return lines;
}

std::string ToFileBytes(const Lines &lines, std::string_view ending)
{
    std::string bytes;
    for (const auto &line : lines) {
        cp932::appendEncoded(line, bytes);
        bytes += ending;
    }
    return bytes;
}

std::string ToFileBytes(const Lines &lines, SavedAs encoding)
{
    std::u16string text;
    for (const auto &line : lines)
        text += line + u"\r\n";
    // Both UTF-8 forms return here; every UTF-16 case falls through to the byte loop below.
    switch (encoding) {
    case SavedAs::Utf8:
        return ToUtf8(text);
    case SavedAs::Utf8WithBom:
        return "\xEF\xBB\xBF" + ToUtf8(text);
    case SavedAs::Utf16LittleEndian:
    case SavedAs::Utf16BigEndian:
    case SavedAs::Utf16LittleEndianWithoutMark:
    case SavedAs::Utf16BigEndianWithoutMark:
        break;
    }
    const bool big
        = encoding == SavedAs::Utf16BigEndian || encoding == SavedAs::Utf16BigEndianWithoutMark;
    const bool marked
        = encoding == SavedAs::Utf16LittleEndian || encoding == SavedAs::Utf16BigEndian;
    // A mark is FE FF for big endian and FF FE for little endian.
    std::string bytes = !marked ? "" : big ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        // Each unit gives two bytes in the chosen order: U+0041 becomes 00 41 big endian and 41 00
        // little endian; a surrogate pair is written as its two units.
        bytes += big ? high : low;
        bytes += big ? low : high;
    }
    return bytes;
}

TeamTable ValidTable()
{
    TeamTable table;
    // Uses the code page 932 CR LF default; the result of ReadTeamBytes is not checked here.
    ReadTeamBytes(ToFileBytes(ValidTeamFile()), table);
    return table;
}

} // namespace didirade::test
