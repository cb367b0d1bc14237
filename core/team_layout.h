// The two team text layouts, described once, as data: the '00 file's sections with their header
// lines, records and columns as the reader takes them, and the older edition's lines as the writer
// prints them. The reader, the check, the problem report and the writer all walk this description;
// no count, token number, width or header text of either layout is written anywhere else.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace didirade {

/// The teams of a file: its blocks, each opened by a separator line.
inline constexpr int kTeamCount = 12;

/// The sections of a '00 team block, in the order of the file; each opens with its header line.
enum class SectionId {
    TeamLine,
    UniformLine,
    Manager,
    Fielders,
    Pitchers,
};

/// The comment header lines the reader knows, of both layouts.
enum class HeaderKind {
    None, ///< not a header
    TeamLine00,
    UniformLine00,
    Manager,
    Fielders, ///< either layout's
    Pitchers, ///< either layout's
    TeamLineOld,
    StadiumOld,
};

/// Written in Japanese, so its bytes tell code page 932 from UTF-8 (the separator and the UNIFORM
/// header are plain ASCII).
constexpr bool IsJapaneseHeader(HeaderKind kind)
{
    return kind != HeaderKind::None && kind != HeaderKind::UniformLine00;
}

// ---------------------------------------------------------------------------------------------
// Header and separator lines, as both layouts spell them.

/// Begins every comment line, headers and separators among them.
inline constexpr char16_t kCommentMark = u';';

/// ";" and a run of hyphens: opens every team block in both layouts.
struct SeparatorLine
{
    char16_t lead;
    char16_t fill;
    std::size_t fillCount;
};

/// A label of a header line and the spaces that follow it.
struct HeaderLabel
{
    std::u16string_view text;
    std::size_t spacesAfter = 1;
};

/// A comment header line: the comment mark, a space, and then its labels, each followed by its
/// spaces.
struct HeaderLine
{
    HeaderKind kind;
    std::span<const HeaderLabel> labels;
};

namespace layout {

inline constexpr SeparatorLine kSeparator {kCommentMark, u'-', 68};

inline constexpr HeaderLabel kTeamLine00Labels[]
    = {{u"チーム名", 18}, {u"略称", 9}, {u"記", 4}, {u"球場", 0}};
inline constexpr HeaderLabel kUniformLine00Labels[]
    = {{u"UNIFORM", 19}, {u"SYMBOL", 7}, {u"BGM", 0}};
inline constexpr HeaderLabel kManagerLabels[] = {{u"監督", 13}, {u"タ"}, {u"投"}, {u"選"}, {u"打"},
    {u"バ"}, {u"エ"}, {u"盗"}, {u"Ａ"}, {u"抑", 0}};
inline constexpr HeaderLabel kFielders00Labels[]
    = {{u"野手", 13}, {u"席"}, {u"タ"}, {u"C"}, {u"1"}, {u"2"}, {u"3"}, {u"S"}, {u"O"}, {u"肩"},
        {u"走"}, {u"眼"}, {u"実"}, {u"ス"}, {u"巧"}, {u"長"}, {u"信"}, {u"左"}, {u"指数", 0}};
inline constexpr HeaderLabel kPitchers00Labels[] = {{u"投手", 13}, {u"投"}, {u"タ"}, {u"球速"},
    {u"切"}, {u"制"}, {u"安"}, {u"質"}, {u"術"}, {u"ス", 2}, {u"回"}, {u"指数", 0}};
// The older edition's own labels: 足 対 球 技 where the '00 file says 走 左 質 術.
inline constexpr HeaderLabel kTeamLineOldLabels[]
    = {{u"チーム名", 18}, {u"略称", 9}, {u"記", 4}, {u"UNIFORM", 4}, {u"BGM", 0}};
inline constexpr HeaderLabel kStadiumOldLabels[] = {{u"球場", 0}};
inline constexpr HeaderLabel kFieldersOldLabels[]
    = {{u"野手", 13}, {u"席"}, {u"タ"}, {u"C"}, {u"1"}, {u"2"}, {u"3"}, {u"S"}, {u"O"}, {u"肩"},
        {u"足"}, {u"眼"}, {u"実"}, {u"ス"}, {u"巧"}, {u"長"}, {u"信"}, {u"対"}, {u"指数", 0}};
inline constexpr HeaderLabel kPitchersOldLabels[] = {{u"投手", 13}, {u"投"}, {u"タ"}, {u"球速"},
    {u"切"}, {u"制"}, {u"安"}, {u"球"}, {u"技"}, {u"ス", 2}, {u"回"}, {u"指数", 0}};

inline constexpr HeaderLine kTeamLine00 {HeaderKind::TeamLine00, kTeamLine00Labels};
inline constexpr HeaderLine kUniformLine00 {HeaderKind::UniformLine00, kUniformLine00Labels};
inline constexpr HeaderLine kManager {HeaderKind::Manager, kManagerLabels};
inline constexpr HeaderLine kFielders00 {HeaderKind::Fielders, kFielders00Labels};
inline constexpr HeaderLine kPitchers00 {HeaderKind::Pitchers, kPitchers00Labels};
inline constexpr HeaderLine kTeamLineOld {HeaderKind::TeamLineOld, kTeamLineOldLabels};
inline constexpr HeaderLine kStadiumOld {HeaderKind::StadiumOld, kStadiumOldLabels};
inline constexpr HeaderLine kFieldersOld {HeaderKind::Fielders, kFieldersOldLabels};
inline constexpr HeaderLine kPitchersOld {HeaderKind::Pitchers, kPitchersOldLabels};

/// Every header the reader knows, of both layouts: it takes the older fielder and pitcher headers
/// for the '00 ones.
inline constexpr const HeaderLine *kKnownHeaders[] = {&kTeamLine00, &kUniformLine00, &kManager,
    &kFielders00, &kPitchers00, &kFieldersOld, &kPitchersOld, &kTeamLineOld, &kStadiumOld};

} // namespace layout

// ---------------------------------------------------------------------------------------------
// The '00 layout: what each section's data lines hold, and where the reader puts it.

/// What a column must hold for the table to be valid.
enum class ColumnRule {
    Filled, ///< not blank once trimmed
    Grade, ///< exactly one of S A B C D E -
    Counted, ///< not required; the check counts the teams that fill it (SYMBOL)
};

/// The field of TeamData a column fills. The records of the manager, fielder and pitcher sections
/// hold their values in column order, in Values.
enum class TeamField {
    TeamName,
    ShortName,
    Mark,
    Stadium,
    Uniform1,
    Uniform2,
    Symbol,
    Bgm,
    RecordValue,
};

struct Column
{
    std::u16string_view label; ///< as the '00 header names it, or as a message names the column
    /// The token of the data line (from 1) that the value comes from; 0 when the reader sets it.
    std::size_t token;
    ColumnRule rule;
    TeamField field = TeamField::RecordValue;
    std::u16string_view setValue = {}; ///< what the reader sets when `token` is 0
    /// A value of one byte is widened to two with a leading space, as the column is two wide.
    bool widened = false;
    /// A name, which a blank inside it would split into two values.
    bool name = false;
};

struct Section
{
    SectionId id;
    const HeaderLine *header; ///< the '00 header that opens it
    int records; ///< 1 for the single-line sections
    /// How many values a well-formed data line holds, including any the reader passes over or
    /// replaces.
    std::size_t lineValues;
    std::span<const Column> columns;

    /// The last token the reader takes from a data line.
    constexpr std::size_t lastToken() const
    {
        std::size_t last = 0;
        for (const Column &column : columns)
            last = std::max(last, column.token);
        return last;
    }
};

namespace layout {

constexpr Column filled(
    std::u16string_view label, std::size_t token, TeamField field = TeamField::RecordValue)
{
    return {label, token, ColumnRule::Filled, field};
}

constexpr Column grade(std::u16string_view label, std::size_t token)
{
    return {label, token, ColumnRule::Grade};
}

// A filled column that holds a name.
constexpr Column name(std::u16string_view label, std::size_t token, TeamField field)
{
    return {label, token, ColumnRule::Filled, field, {}, false, true};
}

// A filled column two bytes wide, whose one-byte values the reader widens.
constexpr Column widened(std::u16string_view label, std::size_t token)
{
    return {label, token, ColumnRule::Filled, TeamField::RecordValue, {}, true};
}

// A filled column that the reader sets, whatever the line holds in its place.
constexpr Column setTo(std::u16string_view label, std::u16string_view value)
{
    return {label, 0, ColumnRule::Filled, TeamField::RecordValue, value};
}

inline constexpr Column kTeamLineColumns[]
    = {name(u"チーム名", 1, TeamField::TeamName), filled(u"略称", 2, TeamField::ShortName),
        filled(u"記", 3, TeamField::Mark), filled(u"球場", 4, TeamField::Stadium)};
// SYMBOL stands before BGM on this line.
inline constexpr Column kUniformLineColumns[]
    = {filled(u"UNIFORM（1つめ）", 1, TeamField::Uniform1),
        filled(u"UNIFORM（2つめ）", 2, TeamField::Uniform2),
        {u"SYMBOL", 3, ColumnRule::Counted, TeamField::Symbol}, filled(u"BGM", 4, TeamField::Bgm)};
inline constexpr Column kManagerColumns[] = {name(u"監督", 1, TeamField::RecordValue),
    filled(u"タ", 2), filled(u"投", 3), filled(u"選", 4), filled(u"打", 5), filled(u"バ", 6),
    filled(u"エ", 7), filled(u"盗", 8), filled(u"Ａ", 9), filled(u"抑", 10)};
// The first column stands under the header's ";" and has no label of its own.
inline constexpr Column kFielderColumns[]
    = {filled(u"先頭の欄", 1), name(u"野手", 2, TeamField::RecordValue), filled(u"席", 3),
        filled(u"タ", 4), grade(u"C", 5), grade(u"1", 6), grade(u"2", 7), grade(u"3", 8),
        grade(u"S", 9), grade(u"O", 10), grade(u"肩", 11), grade(u"走", 12), grade(u"眼", 13),
        grade(u"実", 14), grade(u"ス", 15), grade(u"巧", 16), grade(u"長", 17), widened(u"信", 18),
        widened(u"左", 19), filled(u"指数", 20)};
// Token 1 stands under the header's ";" and is not kept; the last, the index, is always 200.
inline constexpr Column kPitcherColumns[]
    = {name(u"投手", 2, TeamField::RecordValue), filled(u"投", 3), filled(u"タ", 4),
        filled(u"球速", 5), grade(u"切", 6), grade(u"制", 7), grade(u"安", 8), grade(u"質", 9),
        grade(u"術", 10), grade(u"ス", 11), filled(u"回", 12), setTo(u"指数", u"200")};

/// The five sections, in the order of the file.
inline constexpr Section kSections[] = {
    {SectionId::TeamLine, &kTeamLine00, 1, 4, kTeamLineColumns},
    {SectionId::UniformLine, &kUniformLine00, 1, 4, kUniformLineColumns},
    {SectionId::Manager, &kManager, 1, 10, kManagerColumns},
    {SectionId::Fielders, &kFielders00, 16, 20, kFielderColumns},
    {SectionId::Pitchers, &kPitchers00, 12, 13, kPitcherColumns},
};

} // namespace layout

/// The five sections, in the order of the file.
constexpr std::span<const Section> TeamSections()
{
    return layout::kSections;
}

/// A section's place in the layout, which indexes what is kept for each section.
constexpr std::size_t PlaceOf(SectionId id)
{
    return static_cast<std::size_t>(id);
}

constexpr const Section &SectionOf(SectionId id)
{
    return layout::kSections[PlaceOf(id)];
}

/// The section a '00 header opens; null for the others.
constexpr const Section *SectionOpenedBy(HeaderKind header)
{
    for (const Section &section : layout::kSections) {
        if (section.header->kind == header)
            return &section;
    }
    return nullptr;
}

namespace layout {

constexpr std::size_t mostOf(std::size_t (*measure)(const Section &))
{
    std::size_t most = 0;
    for (const Section &section : kSections)
        most = std::max(most, measure(section));
    return most;
}

} // namespace layout

/// The most values a well-formed data line of any section holds.
inline constexpr std::size_t kMaxLineValues
    = layout::mostOf([](const Section &s) { return s.lineValues; });

// A column's token is one of the values its section's well-formed lines hold.
static_assert(std::ranges::all_of(
    layout::kSections, [](const Section &s) { return s.lastToken() <= s.lineValues; }));

// ---------------------------------------------------------------------------------------------
// The older layout: the lines the writer prints for each team.

/// One item of a printed line: a value of the table or a fixed text, then padding up to its width
/// or a fixed number of spaces. Widths count code page 932 bytes.
struct OldItem
{
    SectionId section = SectionId::TeamLine; ///< the value's '00 section and column
    std::size_t column = 0;
    std::u16string_view text = {}; ///< a fixed text instead of a value, when `fixed`
    bool fixed = false;
    /// The bytes the column is meant for; 0 for a value that runs to the end of the line.
    std::size_t width = 0;
    bool padded = false; ///< spaces fill the value up to `width`
    std::size_t spacesAfter = 0;
};

struct OldLine
{
    enum class Kind {
        Separator,
        Header,
        Blank,
        Row, ///< one line for each record of `records`
    };
    Kind kind;
    const HeaderLine *header = nullptr;
    SectionId records = SectionId::TeamLine;
    std::span<const OldItem> items = {};
};

namespace layout {

constexpr OldItem fixedText(std::u16string_view text, std::size_t spacesAfter)
{
    return {.text = text, .fixed = true, .width = text.size(), .spacesAfter = spacesAfter};
}

constexpr OldItem padded(SectionId section, std::size_t column, std::size_t width)
{
    return {.section = section, .column = column, .width = width, .padded = true};
}

constexpr OldItem spaced(
    SectionId section, std::size_t column, std::size_t width, std::size_t spacesAfter = 0)
{
    return {.section = section, .column = column, .width = width, .spacesAfter = spacesAfter};
}

inline constexpr OldItem kIndent = fixedText(u"", 2);

inline constexpr OldItem kTeamRow[]
    = {kIndent, padded(SectionId::TeamLine, 0, 26), padded(SectionId::TeamLine, 1, 13),
        padded(SectionId::TeamLine, 2, 6), padded(SectionId::UniformLine, 0, 4),
        padded(SectionId::UniformLine, 1, 7), spaced(SectionId::UniformLine, 3, 0)};
inline constexpr OldItem kStadiumRow[] = {kIndent, spaced(SectionId::TeamLine, 3, 0)};
inline constexpr OldItem kManagerRow[]
    = {kIndent, padded(SectionId::Manager, 0, 17), padded(SectionId::Manager, 1, 3),
        padded(SectionId::Manager, 2, 3), padded(SectionId::Manager, 3, 3),
        padded(SectionId::Manager, 4, 3), padded(SectionId::Manager, 5, 3),
        padded(SectionId::Manager, 6, 3), padded(SectionId::Manager, 7, 3),
        padded(SectionId::Manager, 8, 3), spaced(SectionId::Manager, 9, 1)};
inline constexpr OldItem kFielderRow[]
    = {spaced(SectionId::Fielders, 0, 1, 1), padded(SectionId::Fielders, 1, 17),
        spaced(SectionId::Fielders, 2, 2, 2), spaced(SectionId::Fielders, 3, 2, 2),
        spaced(SectionId::Fielders, 4, 1, 1), spaced(SectionId::Fielders, 5, 1, 1),
        spaced(SectionId::Fielders, 6, 1, 1), spaced(SectionId::Fielders, 7, 1, 1),
        spaced(SectionId::Fielders, 8, 1, 1), spaced(SectionId::Fielders, 9, 1, 2),
        spaced(SectionId::Fielders, 10, 1, 2), spaced(SectionId::Fielders, 11, 1, 2),
        spaced(SectionId::Fielders, 12, 1, 2), spaced(SectionId::Fielders, 13, 1, 2),
        spaced(SectionId::Fielders, 14, 1, 2), spaced(SectionId::Fielders, 15, 1, 2),
        spaced(SectionId::Fielders, 16, 1, 1), spaced(SectionId::Fielders, 17, 2, 1),
        spaced(SectionId::Fielders, 18, 2, 2), spaced(SectionId::Fielders, 19, 3)};
inline constexpr OldItem kPitcherRow[]
    = {fixedText(u"P", 1), padded(SectionId::Pitchers, 0, 17), padded(SectionId::Pitchers, 1, 3),
        padded(SectionId::Pitchers, 2, 4), padded(SectionId::Pitchers, 3, 5),
        spaced(SectionId::Pitchers, 4, 1, 2), spaced(SectionId::Pitchers, 5, 1, 2),
        spaced(SectionId::Pitchers, 6, 1, 2), spaced(SectionId::Pitchers, 7, 1, 2),
        spaced(SectionId::Pitchers, 8, 1, 2), spaced(SectionId::Pitchers, 9, 1, 2),
        spaced(SectionId::Pitchers, 10, 1, 2), spaced(SectionId::Pitchers, 11, 3)};

constexpr OldLine header(const HeaderLine &line)
{
    return {OldLine::Kind::Header, &line};
}

constexpr OldLine row(SectionId records, std::span<const OldItem> items)
{
    return {OldLine::Kind::Row, nullptr, records, items};
}

inline constexpr OldLine kBlank {OldLine::Kind::Blank};

/// The lines of one team, 42 with the 16 fielders and 12 pitchers; every team prints them all.
inline constexpr OldLine kOldTeamLines[] = {
    {OldLine::Kind::Separator},
    header(kTeamLineOld),
    row(SectionId::TeamLine, kTeamRow),
    kBlank,
    header(kStadiumOld),
    row(SectionId::TeamLine, kStadiumRow),
    kBlank,
    header(kManager),
    row(SectionId::Manager, kManagerRow),
    kBlank,
    header(kFieldersOld),
    row(SectionId::Fielders, kFielderRow),
    kBlank,
    header(kPitchersOld),
    row(SectionId::Pitchers, kPitcherRow),
    kBlank,
};

} // namespace layout

/// The lines the older layout prints for each team, in order.
constexpr std::span<const OldLine> OldTeamLines()
{
    return layout::kOldTeamLines;
}

// ---------------------------------------------------------------------------------------------
// Texts made from the description.

/// The separator line's text.
const std::u16string &SeparatorText();

/// A header line's text.
std::u16string HeaderText(const HeaderLine &line);

/// Which header a line is, once its blanks at both ends are trimmed.
HeaderKind ClassifyHeader(std::u16string_view trimmedLine);

/// Where each item of an older-layout row starts, in bytes from the line's start, when every
/// value has its column's width.
std::vector<std::size_t> OldColumnStarts(std::span<const OldItem> items);

} // namespace didirade
