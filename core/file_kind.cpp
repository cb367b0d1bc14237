/*
 * Recognizes inputs that are not '00 team text from their first bytes or from single lines, so
 * that a refusal can name what the file is. Binary files are caught by fixed prefixes. EUC-JP
 * files are caught by re-encoding the Japanese known headers from code page 932 to EUC-JP once,
 * then comparing a trimmed line byte for byte. Comma-separated files are caught either by a line
 * whose words match a known header's words, or by a comma count that fits some section's values
 * per line.
 */
#include "core/file_kind.h"

#include "core/team_layout.h"
#include "text/cp932.h"
#include "text/trim.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace didirade {
namespace {

// JIS X 0208 in EUC-JP is its code page 932 pair moved to rows and cells with the high bit set;
// ASCII stays as it is. Headers hold nothing else.
std::string eucJpOf(std::string_view sjis)
{
    std::string euc;
    for (std::size_t i = 0; i < sjis.size(); ++i) {
        const auto c1 = static_cast<unsigned char>(sjis[i]);
        // A lead byte that ends the text has no trail, so it is copied unchanged rather than read
        // past the end.
        if (c1 < 0x80 || i + 1 == sjis.size()) {
            euc += static_cast<char>(c1);
            continue;
        }
        const auto c2 = static_cast<unsigned char>(sjis[++i]);
        // Worked pair 0x88 0x9F: adjust 0, row offset 0x70 and cell offset 0x7E give
        // ((0x18<<1)-0)|0x80 = 0xB0, then (0x21)|0x80 = 0xA1.
        const int adjust = c2 < 0x9F ? 1 : 0;
        const int rowOffset = c1 < 0xA0 ? 0x70 : 0xB0;
        const int cellOffset = adjust ? (c2 > 0x7F ? 0x20 : 0x1F) : 0x7E;
        euc += static_cast<char>((((c1 - rowOffset) << 1) - adjust) | 0x80);
        euc += static_cast<char>((c2 - cellOffset) | 0x80);
    }
    return euc;
}

const std::vector<std::string> &eucJpHeaders()
{
    // Built on first call and kept for the program's life, so each later check only compares
    // strings.
    static const std::vector<std::string> headers = [] {
        std::vector<std::string> made;
        for (const HeaderLine *header : layout::kKnownHeaders) {
            if (IsJapaneseHeader(header->kind))
                made.push_back(eucJpOf(cp932::encode(HeaderText(*header))));
        }
        return made;
    }();
    return headers;
}

bool isSeparator(char16_t c)
{
    return c == u',' || c == u'"' || IsBlank(c);
}

// The line's words, split at commas, quotes and blanks.
std::vector<std::u16string_view> wordsOf(std::u16string_view line)
{
    std::vector<std::u16string_view> words;
    std::size_t start = 0;
    // Running to size() inclusive flushes the last word; separators in a row yield no empty words.
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || isSeparator(line[i])) {
            if (i > start)
                words.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    return words;
}

} // namespace

bool HasBinarySignature(std::string_view head)
{
    using namespace std::string_view_literals;
    static constexpr std::array kSignatures {"\x89PNG"sv, "\xFF\xD8\xFF"sv, "GIF87a"sv, "GIF89a"sv,
        "II*\0"sv, "MM\0*"sv, "%PDF-"sv, "PK\x03\x04"sv, "Rar!\x1A\x07"sv, "7z\xBC\xAF\x27\x1C"sv,
        "\x1F\x8B"sv};
    if (std::any_of(kSignatures.begin(), kSignatures.end(),
            [&](std::string_view signature) { return head.starts_with(signature); }))
        return true;
    // RIFF....WEBP, and BM with the rest of a bitmap header's size field.
    return (head.starts_with("RIFF") && head.size() >= 12 && head.substr(8, 4) == "WEBP")
        || (head.starts_with("BM") && head.size() >= 14 && head.substr(6, 4) == "\0\0\0\0"sv);
}

bool IsEucJpHeader(std::string_view lineBytes)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!lineBytes.empty() && blank(lineBytes.front()))
        lineBytes.remove_prefix(1);
    while (!lineBytes.empty() && blank(lineBytes.back()))
        lineBytes.remove_suffix(1);
    // Only a line starting with the comment mark can be a header, so other lines skip the search.
    if (lineBytes.empty() || lineBytes.front() != static_cast<char>(kCommentMark))
        return false;
    const std::vector<std::string> &headers = eucJpHeaders();
    return std::find(headers.begin(), headers.end(), lineBytes) != headers.end();
}

bool IsCommaSeparatedHeader(std::u16string_view line)
{
    // A line without a comma is not comma-separated, even if its words match a header's.
    if (line.find(u',') == std::u16string_view::npos)
        return false;
    const std::vector<std::u16string_view> words = wordsOf(line);
    return std::any_of(std::begin(layout::kKnownHeaders), std::end(layout::kKnownHeaders),
        [&](const HeaderLine *header) {
            const std::u16string text = HeaderText(*header);
            return wordsOf(text) == words;
        });
}

bool IsCommaSeparatedRow(std::u16string_view line)
{
    line = TrimBlankView(line);
    if (line.empty() || line.front() == kCommentMark)
        return false;
    // Values are commas plus one, so "a,b,c" gives 3; needing more than one rules out a line with
    // no comma.
    const auto values = static_cast<std::size_t>(std::count(line.begin(), line.end(), u',')) + 1;
    return values > 1
        && std::any_of(TeamSections().begin(), TeamSections().end(),
            [&](const Section &section) { return section.lineValues == values; });
}

} // namespace didirade
