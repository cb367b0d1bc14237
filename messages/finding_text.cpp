/*
 * Turns a Finding, one problem or notice about a team text file, into one line of Japanese.
 * FindingMessage switches on the finding's kind and builds the text from the fields that kind
 * uses: team, section, record, column, count, value, slip, header, encoding or teams. FindingText
 * prefixes the input line given by FindingLine, and FormatFindings joins the lines with a closing
 * count of findings that were left out. Column labels, record counts, header texts and separator
 * shapes come from SectionOf and the layout constants, so the wording follows the layout tables
 * rather than repeating their numbers.
 */
#include "messages/finding_text.h"

#include "core/line_reader.h"
#include "core/team_layout.h"
#include "text/concat.h"
#include "text/unicode_notation.h"
#include "text/utf8.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace didirade {
namespace {

// Long enough to recognise a value, short enough to keep the line on one row of a message box.
constexpr std::size_t kShownValueLength = 20;

constexpr std::u16string_view kGradeHint = u"（S, A, B, C, D, E, - のいずれか）";

// The magnitude is taken in unsigned arithmetic so that negating the most negative int64 cannot
// overflow. Digits are prepended from the least significant end, and the do-while makes 0 give
// "0". For example, -45 gives magnitude 45, then "5", then "45", then "-45".
std::u16string number(std::int64_t n)
{
    auto magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (n < 0)
        digits.insert(digits.begin(), u'-');
    return digits;
}

// For example, {2, 7} gives "2, 7", and an empty span gives an empty string.
std::u16string numberList(std::span<const int> numbers)
{
    std::u16string list;
    for (const int n : numbers) {
        if (!list.empty())
            list += u", ";
        list += number(n);
    }
    return list;
}

std::u16string teamName(int n)
{
    return Concat({u"チーム", number(n)});
}

// The line a finding is on, when there is one.
std::u16string where(std::int32_t line)
{
    // A line of 0 or less means the finding has no line, so no prefix is written; 57 gives "57行目:
    // ".
    return line > 0 ? Concat({number(line), u"行目: "}) : std::u16string();
}

// The value as found, in brackets; control characters would end or break the message text.
std::u16string quotedValue(std::u16string_view value)
{
    // The value is cut to kShownValueLength code units. If the cut leaves a high surrogate last,
    // that unit is dropped too, so no half character is shown: 25 units whose 20th is a high
    // surrogate show 19 units and the ellipsis.
    const bool cut = value.size() > kShownValueLength;
    if (cut) {
        value = value.substr(0, kShownValueLength);
        if (IsHighSurrogate(value.back()))
            value.remove_suffix(1);
    }
    std::u16string text = u"「";
    for (const char16_t c : value)
        text += c < 0x20 || c == 0x7F ? u'?' : c;
    if (cut)
        text += u'…';
    return text + u"」";
}

// A record is named by its section and number: 野手5.
std::u16string_view sectionName(SectionId section)
{
    switch (section) {
    case SectionId::TeamLine:
        return u"チーム名";
    case SectionId::UniformLine:
        return u"UNIFORM";
    case SectionId::Manager:
        return u"監督";
    case SectionId::Fielders:
        return u"野手";
    case SectionId::Pitchers:
        // Pitchers, and any value outside the enumerators, falls through to the pitchers' name.
        break;
    }
    return u"投手";
}

// 野手の行, UNIFORM の行: an ASCII name stands apart from the particle.
std::u16string lineName(SectionId section)
{
    const std::u16string_view name = sectionName(section);
    // Only the name's last code unit is checked. One below 0x80 marks an ASCII name such as
    // UNIFORM, which gets a space before the particle.
    return Concat({name, name.back() < 0x80 ? u" の行" : u"の行"});
}

// 投手12, or チーム名の行 for a section of one record.
std::u16string recordName(SectionId section, int record)
{
    // A section of one record is named by its line, since a record number would add nothing.
    if (SectionOf(section).records == 1)
        return lineName(section);
    return Concat({sectionName(section), number(record)});
}

// The data line of a record: 野手5の行, or UNIFORM の行 for a section of one record.
std::u16string rowName(SectionId section, int record)
{
    if (SectionOf(section).records == 1)
        return lineName(section);
    return Concat({recordName(section, record), u"の行"});
}

// "チーム3 野手5の「肩」"
std::u16string valueName(const Finding &f)
{
    // columns is indexed by f.column without a check, so the finding's column must lie within its
    // section's columns.
    return Concat({teamName(f.team), u" ", recordName(f.section, f.record), u"の「",
        SectionOf(f.section).columns[f.column].label, u"」"});
}

// The encoding's name, and what tells its kinds apart: "UTF-16" "（リトルエンディアン）".
struct EncodingName
{
    std::u16string_view family;
    std::u16string_view kind;
};

const EncodingName &nameOf(TextEncoding encoding)
{
    // In the order of TextEncoding.
    static constexpr std::array<EncodingName, 5> kNames {{
        {u"Shift_JIS", u""},
        {u"UTF-8", u""},
        {u"UTF-8", u"（BOM 付き）"},
        {u"UTF-16", u"（リトルエンディアン）"},
        {u"UTF-16", u"（ビッグエンディアン）"},
    }};
    // The table is indexed by the enumerator's value, so its order must match TextEncoding. at()
    // throws std::out_of_range for a value past the five entries.
    return kNames.at(static_cast<std::size_t>(encoding));
}

// What a line taken as a record was.
std::u16string_view takenLineName(HeaderKind header)
{
    switch (header) {
    case HeaderKind::None:
        return u"区切りの行";
    case HeaderKind::TeamLine00:
        return u"「チーム名」の見出し";
    case HeaderKind::UniformLine00:
        return u"「UNIFORM」の見出し";
    case HeaderKind::Manager:
        return u"「監督」の見出し";
    case HeaderKind::Fielders:
        return u"「野手」の見出し";
    case HeaderKind::Pitchers:
        return u"「投手」の見出し";
    case HeaderKind::TeamLineOld:
        return u"旧版の「チーム名」の見出し";
    case HeaderKind::StadiumOld:
        break;
    }
    return u"旧版の「球場」の見出し";
}

std::u16string sectionShort(const Finding &f)
{
    const std::u16string lines = lineName(f.section);
    // A count of 0 says the lines are absent; any other count says how many were read before the
    // named header or separator was taken as this record.
    const std::u16string lack = f.count == 0
        ? Concat({lines, u"がありません"})
        : Concat({lines, u"が ", number(f.count), u" 行しかありません"});
    return Concat({teamName(f.team), u" の", lack, u"（この", takenLineName(f.header), u"を",
        recordName(f.section, f.record), u"として読みました）"});
}

std::u16string sectionMissing(const Finding &f)
{
    const std::u16string lines = lineName(f.section);
    // The block's first line is written into the text here, because FindingLine gives 0 for this
    // kind and no line prefix appears.
    const std::u16string block
        = f.line > 0 ? Concat({u"（", number(f.line), u"行目からのブロック）"}) : std::u16string();
    if (f.count == 0)
        return Concat({teamName(f.team), u": ", lines, u"がありません", block});
    return Concat(
        {teamName(f.team), u": ", lines, u"が ", number(f.count), u" 行しかありません", block});
}

std::u16string recordEmpty(const Finding &f)
{
    const int records = SectionOf(f.section).records;
    // For a one-record section the hint points at the line just under the header. Otherwise it
    // gives the number of lines the section needs, taken from its layout.
    const std::u16string hint = records == 1
        ? std::u16string(u"（見出しのすぐ下にデータの行があるか確かめてください）")
        : Concat(
            {u"（", lineName(f.section), u"が ", number(records), u" 行あるか確かめてください）"});
    return Concat({teamName(f.team), u" ", recordName(f.section, f.record),
        u"として読んだ行に値がありません", hint});
}

std::u16string characterUnwritable(const Finding &f)
{
    const std::u16string_view c = f.value;
    // What the decoder puts where the bytes were no character of the file's encoding.
    if (c == u"\uFFFD")
        return Concat({valueName(f), u"に ", nameOf(f.encoding).family,
            u" として読めないバイト（U+FFFD）があります"});
    // Two units are taken as a surrogate pair and combined into one code point. An empty value
    // gives 0, and a single unit is its own code point.
    const char32_t code = c.size() == 2 ? CombineSurrogates(c[0], c[1]) : c.empty() ? 0 : c[0];
    // A control character shows nothing, or breaks the line: its code alone names it.
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
        return Concat({valueName(f), u"の制御文字（", UnicodeNotation(code),
            u"）は Shift_JIS で書けない文字です"});
    return Concat({valueName(f), u"の「", c, u"」（", UnicodeNotation(code),
        u"）は Shift_JIS で書けない文字です"});
}

std::u16string missingBlocks(const Finding &f)
{
    // When every team is listed, not one separator was read, so the separator's shape from
    // layout::kSeparator is described. Otherwise the separators read are kTeamCount minus the
    // listed teams: three listed teams give kTeamCount - 3.
    if (f.teams.size() == static_cast<std::size_t>(kTeamCount)) {
        const SeparatorLine &separator = layout::kSeparator;
        return Concat({u"チームのブロックがありません（「", std::u16string(1, separator.lead),
            u"」と ", number(static_cast<std::int64_t>(separator.fillCount)), u" 個の「",
            std::u16string(1, separator.fill), u"」からなる区切りの行が見つかりません）"});
    }
    const std::size_t found = static_cast<std::size_t>(kTeamCount) - f.teams.size();
    return Concat({u"チーム", numberList(f.teams), u": チームのブロックがありません（区切りの行は ",
        number(static_cast<std::int64_t>(found)), u" 個しか読めませんでした）"});
}

// Where the SYMBOL stands: "（UNIFORM の行の 3 つめの値）".
std::u16string symbolHint()
{
    // Every UNIFORM column is scanned, keeping the token position of the last one that holds the
    // Symbol field. The position stays 0 if no column does.
    std::size_t token = 0;
    for (const Column &column : SectionOf(SectionId::UniformLine).columns)
        token = column.field == TeamField::Symbol ? column.token : token;
    return Concat({u"（", lineName(SectionId::UniformLine), u"の ",
        number(static_cast<std::int64_t>(token)), u" つめの値）"});
}

// What the UNIFORM line must hold: "（UNIFORM 2 つ、SYMBOL、BGM の順に 4 つの値が要ります）".
std::u16string uniformValuesHint()
{
    const Section &section = SectionOf(SectionId::UniformLine);
    // The columns holding either uniform field are counted, so the hint follows the layout, and
    // lineValues gives the total the line needs.
    const auto entries
        = std::count_if(section.columns.begin(), section.columns.end(), [](const Column &c) {
              return c.field == TeamField::Uniform1 || c.field == TeamField::Uniform2;
          });
    return Concat({u"（UNIFORM ", number(entries), u" つ、SYMBOL、BGM の順に ",
        number(static_cast<std::int64_t>(section.lineValues)), u" つの値が要ります）"});
}

// The older header as the user would search for it: "「; 球場」", or the older team header by its
// first label and the two the '00 header lacks, "「; チーム名 … UNIFORM    BGM」".
std::u16string olderHeaderName(HeaderKind header)
{
    if (header == HeaderKind::StadiumOld)
        return Concat({u"「", HeaderText(layout::kStadiumOld), u"」"});
    // The team header is shown by its first label, its second-to-last label with that label's
    // trailing spaces, and its last label. This needs at least two labels in the layout.
    const std::span<const HeaderLabel> labels = layout::kTeamLineOld.labels;
    const HeaderLabel &uniform = labels[labels.size() - 2];
    return Concat({u"「; ", labels.front().text, u" … ", uniform.text,
        std::u16string(uniform.spacesAfter, u' '), labels.back().text, u"」"});
}

// How a line differs from the separator.
std::u16string separatorNearMiss(const Finding &f)
{
    const SeparatorLine &separator = layout::kSeparator;
    const std::u16string fill(1, separator.fill);
    std::u16string_view blanks;
    switch (f.slip) {
    case LineSlip::HyphenCount:
        return Concat({u"区切りの行のようですが、「", fill, u"」が ", number(f.count),
            u" 個あります（", number(f.expectedCount), u" 個のはずです）"});
    case LineSlip::LeadingBlanks:
        blanks = u"行頭";
        break;
    case LineSlip::BlanksAround:
        blanks = u"行頭と行末";
        break;
    // Any slip other than a wrong fill count or the two listed blank cases is worded as blanks at
    // the line's end.
    default:
        blanks = u"行末";
        break;
    }
    return Concat({u"区切りの行のようですが、", blanks, u"に空白があります（区切りの行は「",
        std::u16string(1, separator.lead), u"」と ",
        number(static_cast<std::int64_t>(separator.fillCount)), u" 個の「", fill,
        u"」だけの行です）"});
}

// How a line differs from a header, at its label.
std::u16string headerSlip(const Finding &f)
{
    const std::u16string label = Concat({u"「", f.expected, u"」"});
    // Each spacing slip ends by saying how many half-width spaces expectedCount calls for after
    // the label.
    const std::u16string wanted
        = Concat({u"（半角スペース ", number(f.expectedCount), u" 個のはずです）"});
    switch (f.slip) {
    case LineSlip::TabForSpace:
        return Concat({label, u"の後の空白にタブがあります", wanted});
    case LineSlip::IdeographicSpaceForSpace:
        return Concat({label, u"の後の空白に全角スペースがあります", wanted});
    case LineSlip::Spacing:
        if (f.count == 0)
            return Concat({label, u"の後に空白がありません", wanted});
        return Concat({label, u"の後の空白が ", number(f.count), u" 個です", wanted});
    case LineSlip::SpaceInLabel:
        return Concat({label, u"の中に空白があります"});
    case LineSlip::LabelChanged:
        // With several differing places, the first is shown and the rest are counted: a count of 3
        // adds that 2 more places differ.
        return Concat({label, u"のところが", quotedValue(f.value), u"です",
            f.count > 1 ? Concat({u"（ほかにも ", number(f.count - 1), u" か所違います）"})
                        : std::u16string()});
    case LineSlip::LabelAdded:
        // An empty expected label means the extra text came before any label, so it is placed at
        // the start.
        return Concat({f.expected.empty() ? u"先頭" : Concat({label, u"の後"}), u"に見出しにない",
            quotedValue(f.value), u"があります"});
    default:
        break;
    }
    // Any other slip is worded as the label being absent.
    return Concat({label, u"がありません"});
}

std::u16string headerNearMiss(const Finding &f)
{
    return Concat(
        {teamName(f.team), u" の", takenLineName(f.header), u"のようですが、", headerSlip(f)});
}

// What the file is, and what to do about it.
std::u16string otherFile(OtherFileKind kind)
{
    switch (kind) {
    case OtherFileKind::Empty:
        return u"ファイルが空です";
    case OtherFileKind::NotText:
        return u"テキストファイルではありません（画像や圧縮ファイルなど）";
    case OtherFileKind::EucJp:
        return u"文字コードが EUC-JP の見出しです。Shift_JIS か UTF-8 で保存し直してください";
    case OtherFileKind::CommaSeparated:
        return u"値がカンマで区切られています（CSV 形式）。値は空白で区切ってください";
    case OtherFileKind::None:
        break;
    }
    // None, or any value outside the enumerators, gives an empty message.
    return {};
}

} // namespace

std::int32_t FindingLine(const Finding &f)
{
    // These kinds concern the file's encoding, several teams or a whole block, so no line prefix
    // is written.
    switch (f.kind) {
    case FindingKind::Encoding:
    case FindingKind::SymbolMissing:
    case FindingKind::BlocksMissing:
    case FindingKind::SectionMissing: // the block's first line, named in the text
        return 0;
    default:
        return f.line;
    }
}

std::u16string FindingText(const Finding &f)
{
    return Concat({where(FindingLine(f)), FindingMessage(f)});
}

std::u16string FindingMessage(const Finding &f)
{
    switch (f.kind) {
    case FindingKind::NotTeamText:
        return otherFile(f.fileKind);
    case FindingKind::Encoding: {
        const EncodingName &name = nameOf(f.encoding);
        // A family without a variant gets a space before the particle, while a variant's bracket
        // stands in its place: "UTF-8 として" but "UTF-16（リトルエンディアン）として".
        return Concat({u"文字コードを ", name.family, name.kind.empty() ? u" " : name.kind,
            u"として読みました（旧版のファイルは Shift_JIS で書き出します）"});
    }
    case FindingKind::OlderLayout:
        return Concat({u"このファイルはすでに旧Windows版 ズバロプロ野球 の形式です（旧版の見出し",
            olderHeaderName(f.header),
            u"）。Windows版 ズバロプロ野球'00 のファイルを指定してください"});
    case FindingKind::OverlongLine:
        return Concat({u"行が長すぎます（", number(static_cast<std::int64_t>(kLineByteLimit)),
            u" バイトまで）。チームデータの行ではないため、ここで読むのをやめました"});
    case FindingKind::SeparatorNearMiss:
        return separatorNearMiss(f);
    case FindingKind::HeaderNearMiss:
        return headerNearMiss(f);
    case FindingKind::FileEndsEarly:
        return Concat({u"ファイルがここで終わっています（", teamName(f.team), u" ",
            recordName(f.section, f.record), u"を読む途中でした）"});
    case FindingKind::SymbolMissing:
        // An empty teams list means no team at all has a SYMBOL.
        if (f.teams.empty())
            return Concat({u"どのチームにも SYMBOL がありません", symbolHint()});
        return Concat({u"SYMBOL がないチーム: ", numberList(f.teams), symbolHint()});
    case FindingKind::BlocksMissing:
        return missingBlocks(f);
    case FindingKind::BlockEmpty:
        return Concat({teamName(f.team), u" のブロックにデータの行がありません"});
    case FindingKind::SectionShort:
        return sectionShort(f);
    case FindingKind::CommentTaken:
        return Concat({teamName(f.team), u" ", recordName(f.section, f.record),
            u"として「;」で始まる行を読みました（見出しのあとでは、「;」で始まる行もデータの行"
            u"として読みます）"});
    case FindingKind::SectionMissing:
        return sectionMissing(f);
    case FindingKind::RowShort:
        return Concat({teamName(f.team), u" ", rowName(f.section, f.record), u"は値が ",
            number(f.count), u" 個しかありません（", lineName(f.section), u"には ",
            number(static_cast<std::int64_t>(SectionOf(f.section).lineValues)),
            u" 個の値が要ります）"});
    case FindingKind::NameSplit:
        return Concat({teamName(f.team), u" ", rowName(f.section, f.record), u"は値が ",
            number(f.count), u" 個あります（",
            number(static_cast<std::int64_t>(SectionOf(f.section).lineValues)),
            u" 個のはずです）。名前の中の空白（半角・全角）で値が分かれています"});
    case FindingKind::RecordEmpty:
        return recordEmpty(f);
    case FindingKind::ValueMissing:
        return Concat({valueName(f), u"がありません",
            f.section == SectionId::UniformLine ? uniformValuesHint() : std::u16string()});
    case FindingKind::ValueNotGrade:
        return Concat({valueName(f), u"が", quotedValue(f.value), u"です", kGradeHint});
    case FindingKind::CharacterUnwritable:
        return characterUnwritable(f);
    case FindingKind::ValueTooWide:
        return Concat({valueName(f), u"が長すぎて旧版の形式の欄に収まりません（", number(f.count),
            u" バイト）"});
    case FindingKind::RowUnread:
        // The section's record count from the layout is the most it reads, and the message says
        // this row past it was skipped.
        return Concat({teamName(f.team), u" の", sectionName(f.section), u"は ",
            number(SectionOf(f.section).records), u" 人までのため、この行は読みませんでした"});
    case FindingKind::BlocksUnread:
        break;
    }
    // BlocksUnread, and any value outside the enumerators, reports separator number kTeamCount +
    // 1, after which nothing more was read.
    return Concat({number(kTeamCount + 1), u" 個目の区切りの行です。チームは ", number(kTeamCount),
        u" までのため、ここから後は読みませんでした"});
}

std::u16string FormatFindings(const FindingList &findings)
{
    std::u16string text;
    for (const Finding &finding : findings.items) {
        // A newline goes only between lines, so n items give n lines joined by n-1 newlines. An
        // empty list with no more findings gives an empty string.
        if (!text.empty())
            text += u'\n';
        text += FindingText(finding);
    }
    // The count of left-out findings is added only when it is above 0, so it is always the last
    // line.
    if (findings.moreCount > 0) {
        if (!text.empty())
            text += u'\n';
        text += MoreFindingsText(findings.moreCount);
    }
    return text;
}

std::u16string MoreFindingsText(std::size_t count)
{
    return Concat({u"ほかに ", number(static_cast<std::int64_t>(count)), u" 件あります。"});
}

} // namespace didirade
