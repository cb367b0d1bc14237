/*
 * Describes the columns of the five '00 sections once, as constant tables, and maps a record to
 * where its values live. RecordOf returns pointers into the given TeamData in column order, so the
 * pointers are valid only as long as that team lives. ValueAt reads one of them, and OriginLine
 * finds the matching input line in a TeamOrigin.
 */
#include "core/team_columns.h"

#include <array>

namespace didirade {
namespace {

constexpr Column filled(std::u16string_view label)
{
    return {label, ColumnRule::Filled};
}

constexpr Column grade(std::u16string_view label)
{
    return {label, ColumnRule::Grade};
}

// Column order here must match the pointer order that RecordOf returns for TeamLine.
constexpr std::array kTeamLine {
    filled(u"チーム名"), filled(u"略称"), filled(u"記"), filled(u"球場")};
// In the order of the line: SYMBOL stands before BGM.
constexpr std::array kUniformLine {filled(u"UNIFORM（1つめ）"), filled(u"UNIFORM（2つめ）"),
    Column {u"SYMBOL", ColumnRule::Counted}, filled(u"BGM")};
// Ten columns, the same count as the manager's Values array that valuesOf spreads.
constexpr std::array kManager {filled(u"監督"), filled(u"タ"), filled(u"投"), filled(u"選"),
    filled(u"打"), filled(u"バ"), filled(u"エ"), filled(u"盗"), filled(u"Ａ"), filled(u"抑")};
// The first column stands under the header's ";" and has no label of its own.
constexpr std::array kFielder {filled(u"先頭の欄"), filled(u"野手"), filled(u"席"), filled(u"タ"),
    grade(u"C"), grade(u"1"), grade(u"2"), grade(u"3"), grade(u"S"), grade(u"O"), grade(u"肩"),
    grade(u"走"), grade(u"眼"), grade(u"実"), grade(u"ス"), grade(u"巧"), grade(u"長"),
    filled(u"信"), filled(u"左"), filled(u"指数")};
// The line's first token is not kept; the last column is the reader's constant 200.
constexpr std::array kPitcher {filled(u"投手"), filled(u"投"), filled(u"タ"), filled(u"球速"),
    grade(u"切"), grade(u"制"), grade(u"安"), grade(u"質"), grade(u"術"), grade(u"ス"),
    filled(u"回"), filled(u"指数")};

// Listed in SectionId order, because SectionOf indexes this array by the enum's value. The pitcher
// section reads 11 of its 12 columns, and its first column is not the line's first token.
constexpr std::array kSections {
    Section {SectionId::TeamLine, u"チーム名", u"チーム名の行", kTeamLine, 1, 4, true},
    Section {SectionId::UniformLine, u"UNIFORM", u"UNIFORM の行", kUniformLine, 1, 4, true},
    Section {SectionId::Manager, u"監督", u"監督の行", kManager, 1, 10, true},
    Section {SectionId::Fielders, u"野手", u"野手の行", kFielder, kFielderCount, 20, true},
    Section {SectionId::Pitchers, u"投手", u"投手の行", kPitcher, kPitcherCount, 11, false},
};

// Points at the first N values and leaves the rest null through value-initialisation; this works
// for N up to kMaxColumns.
template<std::size_t N>
RecordValues valuesOf(const std::array<std::u16string, N> &record)
{
    RecordValues values {};
    for (std::size_t i = 0; i < N; ++i)
        values[i] = &record[i];
    return values;
}

// Records are numbered from 1, so record 1 is element 0.
std::size_t index(int record)
{
    return static_cast<std::size_t>(record - 1);
}

} // namespace

std::span<const Section> TeamSections()
{
    return kSections;
}

const Section &SectionOf(SectionId id)
{
    return kSections[static_cast<std::size_t>(id)];
}

RecordValues RecordOf(const TeamData &team, SectionId section, int record)
{
    // The single-line sections ignore `record`. Pitchers leaves the switch so that every path ends
    // in a return.
    switch (section) {
    case SectionId::TeamLine:
        return {&team.TeamName, &team.ShortName, &team.Mark, &team.Stadium};
    case SectionId::UniformLine:
        // SYMBOL comes third, ahead of BGM, to match kUniformLine.
        return {&team.Uniform[0], &team.Uniform[1], &team.Symbol, &team.Bgm};
    case SectionId::Manager:
        return valuesOf(team.Manager.Values);
    case SectionId::Fielders:
        return valuesOf(team.Fielders.at(index(record)).Values);
    case SectionId::Pitchers:
        break;
    }
    return valuesOf(team.Pitchers.at(index(record)).Values);
}

const std::u16string &ValueAt(
    const TeamData &team, SectionId section, int record, std::size_t column)
{
    return *RecordOf(team, section, record).at(column);
}

// Follows the same section switch as RecordOf; only fielders and pitchers have one line per
// record.
std::int32_t OriginLine(const TeamOrigin &origin, SectionId section, int record)
{
    switch (section) {
    case SectionId::TeamLine:
        return origin.TeamLine;
    case SectionId::UniformLine:
        return origin.UniformLine;
    case SectionId::Manager:
        return origin.ManagerLine;
    case SectionId::Fielders:
        return origin.FielderLines.at(index(record));
    case SectionId::Pitchers:
        break;
    }
    return origin.PitcherLines.at(index(record));
}

} // namespace didirade
