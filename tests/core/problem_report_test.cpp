#include "core/problem_report.h"

#include "core/notice_report.h"
#include "core/team_check.h"
#include "core/team_reader.h"
#include "core/team_rules.h"
#include "core/team_writer.h"
#include "finding_printer.h"
#include "team_headers.h"
#include "team_text_builder.h"
#include "text/cp932.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace didirade {
namespace {

using Findings = std::vector<Finding>;
using Lines = std::vector<std::u16string>;
using Breaker = std::function<void(TeamTable &)>;

Findings problemsOf(const TeamTable &table)
{
    return ListTeamProblems(table).items;
}

// The problems of a file of these lines, saved in code page 932.
Findings problemsOfFile(const Lines &lines)
{
    TeamTable table;
    ReadTeamBytes(test::ToFileBytes(lines), table);
    return problemsOf(table);
}

std::ptrdiff_t countOf(const Findings &findings, FindingKind kind)
{
    return std::count_if(
        findings.begin(), findings.end(), [&](const Finding &f) { return f.kind == kind; });
}

// The findings a test expects, written out field by field.

// A value of record `record` that breaks its column's rule; `value` as found, where the kind
// keeps it.
Finding valueFinding(FindingKind kind, std::int32_t line, int team, SectionId section, int record,
    std::size_t column, std::u16string value = {})
{
    return {.kind = kind,
        .line = line,
        .team = team,
        .section = section,
        .record = record,
        .column = column,
        .value = std::move(value)};
}

// A line that a section took as its record `record`, with `count` records of its own before it.
Finding takenFinding(FindingKind kind, std::int32_t line, int team, SectionId section, int record,
    std::int64_t count, HeaderKind header = HeaderKind::None)
{
    return {.kind = kind,
        .line = line,
        .team = team,
        .section = section,
        .record = record,
        .count = count,
        .header = header};
}

// A section with only `count` records, told for the block whose separator is on `separator`.
Finding sectionMissing(int team, SectionId section, std::int64_t count, std::int32_t separator)
{
    return {.kind = FindingKind::SectionMissing,
        .line = separator,
        .team = team,
        .section = section,
        .count = count};
}

// The file ends on `line`, inside `team`'s section, which was to read `record` next.
Finding fileEnds(std::int32_t line, int team, SectionId section, int record)
{
    return {.kind = FindingKind::FileEndsEarly,
        .line = line,
        .team = team,
        .section = section,
        .record = record};
}

// The data line of `record` holds `count` values, another number than its section's lines hold.
Finding rowShape(FindingKind kind, std::int32_t line, int team, SectionId section, int record,
    std::int64_t count)
{
    return {.kind = kind,
        .line = line,
        .team = team,
        .section = section,
        .record = record,
        .count = count};
}

// Block n starts on line 1 + 45 (n - 1): separator, header, team line, blank, header, UNIFORM
// line, blank, header, manager, blank, header, 16 fielders, blank, header, 12 pitchers, blank.
constexpr std::int32_t blockStart(int n)
{
    return 1 + 45 * (n - 1);
}
constexpr std::int32_t managerLine(int n)
{
    return blockStart(n) + 8;
}
constexpr std::int32_t fielderLine(int n, int k)
{
    return blockStart(n) + 10 + k;
}
constexpr std::int32_t pitcherLine(int n, int m)
{
    return blockStart(n) + 28 + m;
}

TeamOrigin &origin(TeamTable &table, int n)
{
    return table.Origins.at(static_cast<std::size_t>(n - 1));
}

FielderData &fielder(TeamTable &table, int n, int k)
{
    return table.team(n).Fielders.at(static_cast<std::size_t>(k - 1));
}

PitcherData &pitcher(TeamTable &table, int n, int m)
{
    return table.team(n).Pitchers.at(static_cast<std::size_t>(m - 1));
}

// Twelve complete teams with a SYMBOL each, and the origins a file laid out as above gives.
TeamTable validTable()
{
    TeamTable table;
    for (int n = 1; n <= kTeamCount; ++n) {
        TeamData &team = table.team(n);
        team.TeamName = u"霧ヶ丘ランタンズ";
        team.ShortName = u"ランタン";
        team.Mark = u"霧";
        team.Stadium = u"霧ヶ丘球場";
        team.Uniform = {u"lnt_h", u"lnt_v"};
        team.Symbol = u"lantern";
        team.Bgm = u"bgm01";
        team.Manager.Values = {u"如月陽翔", u"攻", u"3", u"2", u"5", u"2", u"4", u"2", u"2", u"5"};
        for (auto &f : team.Fielders)
            f.Values = {u"B", u"鞍馬聡", u"右", u"普", u"-", u"-", u"E", u"-", u"-", u"B", u"S",
                u"A", u"E", u"S", u"D", u"E", u"D", u"12", u" C", u"139"};
        for (auto &p : team.Pitchers)
            p.Values = {u"大和田柊", u"右", u"先", u"138", u"A", u"S", u"E", u"B", u"E", u"D", u"8",
                u"200"};
        TeamOrigin &o = origin(table, n);
        o.SeparatorLine = blockStart(n);
        o.TeamLine = blockStart(n) + 2;
        o.UniformLine = blockStart(n) + 5;
        o.ManagerLine = managerLine(n);
        for (int k = 1; k <= kFielderCount; ++k)
            o.FielderLines.at(static_cast<std::size_t>(k - 1)) = fielderLine(n, k);
        for (int m = 1; m <= kPitcherCount; ++m)
            o.PitcherLines.at(static_cast<std::size_t>(m - 1)) = pitcherLine(n, m);
    }
    return table;
}

TeamTable brokenTable(const Breaker &breakIt)
{
    TeamTable table = validTable();
    breakIt(table);
    return table;
}

void clearTeam(TeamTable &table, int n)
{
    table.team(n) = {};
    origin(table, n) = {};
}

void clearPitcher(TeamTable &table, int n, int m)
{
    pitcher(table, n, m) = {};
    origin(table, n).PitcherLines.at(static_cast<std::size_t>(m - 1)) = 0;
}

TEST(ListTeamProblems, IsEmptyExactlyWhenTheCheckPasses)
{
    struct Case
    {
        const char *name;
        Breaker breakIt;
        TeamCheckResult check;
    };
    const Case cases[] = {
        {"complete table", [](TeamTable &) {}, CheckValid},
        {"complete table without origins", [](TeamTable &t) { t.Origins = {}; }, CheckValid},
        {"empty table", [](TeamTable &t) { t.Clear(); }, CheckInvalid},
        {"blank manager rating", [](TeamTable &t) { t.team(4).Manager.Values[9] = u" \t"; },
            CheckInvalid},
        {"digit as fielder grade", [](TeamTable &t) { fielder(t, 3, 5).Values[10] = u"3"; },
            CheckInvalid},
        {"ideographic space as pitcher name",
            [](TeamTable &t) { pitcher(t, 12, 12).Values[0] = u"\u3000"; }, CheckInvalid},
        {"no UNIFORM entry 2", [](TeamTable &t) { t.team(1).Uniform[1].clear(); }, CheckInvalid},
        {"no SYMBOL in one team", [](TeamTable &t) { t.team(7).Symbol.clear(); }, CheckInvalid},
        {"no SYMBOL anywhere",
            [](TeamTable &t) {
                for (auto &team : t.Teams)
                    team.Symbol.clear();
            },
            CheckNoSymbol},
        {"eleven blocks", [](TeamTable &t) { clearTeam(t, 12); }, CheckInvalid},
        {"reading stopped at an overlong line", [](TeamTable &t) { t.Notes.OverlongLine = 300; },
            CheckInvalid},
        {"eleven pitchers", [](TeamTable &t) { clearPitcher(t, 12, 12); }, CheckInvalid},
        {"last fielder is the end of the file",
            [](TeamTable &t) {
                fielder(t, 2, 16).Values = {};
                fielder(t, 2, 16).Values[0] = std::u16string(1, u'\0');
                origin(t, 2).FielderLines[15] = 0;
            },
            CheckInvalid},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TeamTable table = brokenTable(c.breakIt);
        ASSERT_EQ(CheckTeamTable(table), c.check);
        EXPECT_EQ(ListTeamProblems(table).empty(), c.check == CheckValid);
    }
}

TEST(ListTeamProblems, NamesLineTeamRecordColumnAndValue)
{
    using enum FindingKind;
    struct Case
    {
        const char *name;
        Breaker breakIt;
        Finding problem;
    };
    const std::int32_t fielder5 = fielderLine(3, 5);
    // A record's values stand in the order of its section's columns.
    const Case cases[] = {
        {"lower-case grade", [](TeamTable &t) { fielder(t, 3, 5).Values[10] = u"b"; },
            valueFinding(ValueNotGrade, fielder5, 3, SectionId::Fielders, 5, 10, u"b")},
        {"blank grade is missing", [](TeamTable &t) { fielder(t, 3, 5).Values[11] = u"\u3000"; },
            valueFinding(ValueMissing, fielder5, 3, SectionId::Fielders, 5, 11)},
        {"unlabelled first column", [](TeamTable &t) { fielder(t, 3, 5).Values[0].clear(); },
            valueFinding(ValueMissing, fielder5, 3, SectionId::Fielders, 5, 0)},
        {"long value kept whole",
            [](TeamTable &t) { fielder(t, 3, 5).Values[16] = u"ABCDEFGHIJKLMNOPQRSTU"; },
            valueFinding(
                ValueNotGrade, fielder5, 3, SectionId::Fielders, 5, 16, u"ABCDEFGHIJKLMNOPQRSTU")},
        {"control characters kept as found",
            [](TeamTable &t) { fielder(t, 3, 5).Values[4] = u"A\tB\x01"; },
            valueFinding(ValueNotGrade, fielder5, 3, SectionId::Fielders, 5, 4, u"A\tB\x01")},
        {"no line known",
            [](TeamTable &t) {
                fielder(t, 3, 5).Values[19].clear();
                t.Origins = {};
            },
            valueFinding(ValueMissing, 0, 3, SectionId::Fielders, 5, 19)},
        {"manager rating", [](TeamTable &t) { t.team(4).Manager.Values[9].clear(); },
            valueFinding(ValueMissing, managerLine(4), 4, SectionId::Manager, 1, 9)},
        {"team line", [](TeamTable &t) { t.team(2).Stadium = u" "; },
            valueFinding(ValueMissing, blockStart(2) + 2, 2, SectionId::TeamLine, 1, 3)},
        {"BGM moved into SYMBOL's place",
            [](TeamTable &t) {
                t.team(6).Symbol = u"bgm06";
                t.team(6).Bgm.clear();
            },
            valueFinding(ValueMissing, blockStart(6) + 5, 6, SectionId::UniformLine, 1, 3)},
        {"pitcher grade", [](TeamTable &t) { pitcher(t, 1, 12).Values[9] = u"Ｓ"; },
            valueFinding(ValueNotGrade, pitcherLine(1, 12), 1, SectionId::Pitchers, 12, 9, u"Ｓ")},
        // What the teams lack after it says nothing: the rest of the file was never read.
        {"overlong line alone",
            [](TeamTable &t) {
                t.Notes.OverlongLine = 7;
                clearTeam(t, 12);
            },
            {.kind = OverlongLine, .line = 7}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(problemsOf(brokenTable(c.breakIt)), Findings {c.problem});
    }
}

TEST(ListTeamProblems, ReportsWhatIsMissingOnce)
{
    using enum FindingKind;
    struct Case
    {
        const char *name;
        Breaker breakIt;
        Findings problems;
    };
    const std::int32_t block5 = blockStart(5);
    const Case cases[] = {
        {"missing block", [](TeamTable &t) { clearTeam(t, 9); },
            {{.kind = BlocksMissing, .teams = {9}}}},
        {"two missing blocks",
            [](TeamTable &t) {
                clearTeam(t, 11);
                clearTeam(t, 12);
            },
            {{.kind = BlocksMissing, .teams = {11, 12}}}},
        {"no block at all", [](TeamTable &t) { t.Clear(); },
            {{.kind = BlocksMissing, .teams = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}}},
        {"empty block",
            [](TeamTable &t) {
                t.team(5) = {};
                origin(t, 5) = {};
                origin(t, 5).SeparatorLine = blockStart(5);
            },
            {{.kind = BlockEmpty, .line = block5, .team = 5}}},
        {"manager",
            [](TeamTable &t) {
                t.team(5).Manager = {};
                origin(t, 5).ManagerLine = 0;
            },
            {sectionMissing(5, SectionId::Manager, 0, block5)}},
        {"last pitcher", [](TeamTable &t) { clearPitcher(t, 5, 12); },
            {sectionMissing(5, SectionId::Pitchers, 11, block5)}},
        {"all pitchers",
            [](TeamTable &t) {
                for (int m = 1; m <= kPitcherCount; ++m)
                    clearPitcher(t, 5, m);
            },
            {sectionMissing(5, SectionId::Pitchers, 0, block5)}},
        {"fielders cut off by the end of the file",
            [](TeamTable &t) {
                for (int k = 10; k <= kFielderCount; ++k) {
                    fielder(t, 5, k).Values = {};
                    fielder(t, 5, k).Values[0] = std::u16string(1, u'\0');
                    origin(t, 5).FielderLines.at(static_cast<std::size_t>(k - 1)) = 0;
                }
            },
            {sectionMissing(5, SectionId::Fielders, 9, block5)}},
        {"a line of no values taken as pitcher 12",
            [](TeamTable &t) {
                pitcher(t, 5, 12).Values = {};
                pitcher(t, 5, 12).Values[11] = u"200";
            },
            {{.kind = RecordEmpty,
                .line = pitcherLine(5, 12),
                .team = 5,
                .section = SectionId::Pitchers,
                .record = 12}}},
        {"next separator taken as pitcher 12",
            [](TeamTable &t) {
                pitcher(t, 5, 12).Values = {};
                pitcher(t, 5, 12).Values[11] = u"200";
                origin(t, 5).PitcherLines[11] = blockStart(6);
                t.Notes.TakenLines.push_back({blockStart(6), 5, SectionId::Pitchers, 12,
                    HeaderKind::None, true, blockStart(6)});
            },
            {takenFinding(SectionShort, blockStart(6), 5, SectionId::Pitchers, 12, 11)}},
        {"pitcher header taken as fielder 16",
            [](TeamTable &t) {
                fielder(t, 5, 16).Values = {u";", u"投手", u"投", u"タ", u"球速", u"切", u"制",
                    u"安", u"質", u"術", u"ス", u"回", u"指数"};
                for (int m = 1; m <= kPitcherCount; ++m)
                    clearPitcher(t, 5, m);
                t.Notes.TakenLines.push_back({fielderLine(5, 16), 5, SectionId::Fielders, 16,
                    HeaderKind::Pitchers, false, fielderLine(5, 16)});
            },
            {takenFinding(SectionShort, fielderLine(5, 16), 5, SectionId::Fielders, 16, 15,
                 HeaderKind::Pitchers),
                sectionMissing(5, SectionId::Pitchers, 0, block5)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(problemsOf(brokenTable(c.breakIt)), c.problems);
    }
}

TEST(ListTeamProblems, ListsTheTeamsWithoutSymbolFirst)
{
    using enum FindingKind;
    struct Case
    {
        const char *name;
        Breaker breakIt;
        Findings problems;
    };
    const Case cases[] = {
        {"two teams without",
            [](TeamTable &t) {
                t.team(4).Symbol.clear();
                t.team(7).Symbol = u"\u3000";
            },
            {{.kind = SymbolMissing, .teams = {4, 7}}}},
        // No team is named: the file lacks the column altogether.
        {"none anywhere",
            [](TeamTable &t) {
                for (auto &team : t.Teams)
                    team.Symbol.clear();
            },
            {{.kind = SymbolMissing, .teams = {}}}},
        {"before the other problems",
            [](TeamTable &t) {
                t.team(4).Symbol.clear();
                fielder(t, 2, 1).Values[4] = u"a";
            },
            {{.kind = SymbolMissing, .teams = {4}},
                valueFinding(
                    ValueNotGrade, fielderLine(2, 1), 2, SectionId::Fielders, 1, 4, u"a")}},
        {"not for a missing block or UNIFORM line",
            [](TeamTable &t) {
                clearTeam(t, 12);
                t.team(3).Uniform = {};
                t.team(3).Symbol.clear();
                t.team(3).Bgm.clear();
                origin(t, 3).UniformLine = 0;
            },
            {sectionMissing(3, SectionId::UniformLine, 0, blockStart(3)),
                {.kind = BlocksMissing, .teams = {12}}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(problemsOf(brokenTable(c.breakIt)), c.problems);
    }
}

TEST(ListTeamProblems, KeepsTheFirstFiftyAndCountsTheRest)
{
    // Thirteen grades in each of five fielders: 65 problems.
    const TeamTable table = brokenTable([](TeamTable &t) {
        for (int k = 1; k <= 5; ++k) {
            for (std::size_t i = 4; i <= 16; ++i)
                fielder(t, 8, k).Values[i] = u"x";
        }
    });
    const FindingList report = ListTeamProblems(table);
    ASSERT_EQ(report.items.size(), 50u);
    EXPECT_EQ(report.moreCount, 15u);
    // The first kept is fielder 1's first grade; the last, fielder 4's eleventh: 3 × 13 + 11 = 50.
    EXPECT_EQ((Findings {report.items.front(), report.items.back()}),
        (Findings {valueFinding(FindingKind::ValueNotGrade, fielderLine(8, 1), 8,
                       SectionId::Fielders, 1, 4, u"x"),
            valueFinding(FindingKind::ValueNotGrade, fielderLine(8, 4), 8, SectionId::Fielders, 4,
                14, u"x")}));
}

// Files made with the builder, read as a conversion reads them: the report names the cause, at
// its line, before what follows from it.
TEST(ListTeamProblems, FindsTheCauseInTheFile)
{
    using enum FindingKind;
    using test::FileIndex;
    using test::FileLine;
    using Edit = std::function<void(Lines &)>;
    const auto erase = [](Lines &lines, std::size_t index) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
    };
    // Token k (from 1) of a line whose tokens stand apart by single spaces or runs of them.
    const auto setToken = [](std::u16string &text, std::size_t k, std::u16string_view value) {
        std::size_t start = 0;
        for (std::size_t seen = 0;; ++seen) {
            start = text.find_first_not_of(u' ', start);
            const std::size_t end = std::min(text.find(u' ', start), text.size());
            if (seen + 1 == k)
                return text.replace(start, end - start, value);
            start = end;
        }
    };
    struct Case
    {
        const char *name;
        Edit edit;
        Findings problems;
    };
    const Case cases[] = {
        {"a grade in lower case",
            [&](Lines &l) { setToken(l[FileIndex(3, test::kFirstFielderLine + 4)], 11, u"b"); },
            {valueFinding(ValueNotGrade, FileLine(3, test::kFirstFielderLine + 4), 3,
                SectionId::Fielders, 5, 10, u"b")}},
        // A row with fewer values than its section's lines is told by its shape, not by the
        // value that its last column lacks.
        {"a manager line short of its last value",
            [&](Lines &l) { setToken(l[FileIndex(4, test::kManagerDataLine)], 10, u""); },
            {rowShape(RowShort, FileLine(4, test::kManagerDataLine), 4, SectionId::Manager, 1, 9)}},
        // Without SYMBOL the BGM token stands third and is read as the SYMBOL.
        {"two UNIFORM lines without SYMBOL",
            [](Lines &l) {
                for (int n : {4, 7})
                    l[FileIndex(n, test::kUniformDataLine)] = u"  uni_h uni_v bgm";
            },
            {rowShape(
                 RowShort, FileLine(4, test::kUniformDataLine), 4, SectionId::UniformLine, 1, 3),
                rowShape(RowShort, FileLine(7, test::kUniformDataLine), 7, SectionId::UniformLine,
                    1, 3)}},
        {"eleven blocks", [](Lines &l) { l.resize(FileIndex(12, 0)); },
            {{.kind = BlocksMissing, .teams = {12}}}},
        // Team 3 reads team 4's separator as its 12th pitcher and then team 4's lines; the
        // twelfth block goes missing from there.
        {"one pitcher line of team 3 deleted",
            [&](Lines &l) { erase(l, FileIndex(3, test::kFirstPitcherLine + 5)); },
            {takenFinding(SectionShort, FileLine(4, 0) - 1, 3, SectionId::Pitchers, 12, 11),
                {.kind = BlocksMissing, .teams = {12}}}},
        {"one fielder line of team 5 deleted",
            [&](Lines &l) { erase(l, FileIndex(5, test::kFirstFielderLine)); },
            {takenFinding(SectionShort, FileLine(5, test::kPitcherHeaderLine) - 1, 5,
                 SectionId::Fielders, 16, 15, HeaderKind::Pitchers),
                sectionMissing(5, SectionId::Pitchers, 0, FileLine(5, 0))}},
        {"two fielder lines of team 5 deleted",
            [&](Lines &l) {
                erase(l, FileIndex(5, test::kFirstFielderLine));
                erase(l, FileIndex(5, test::kFirstFielderLine));
            },
            {takenFinding(SectionShort, FileLine(5, test::kPitcherHeaderLine) - 2, 5,
                 SectionId::Fielders, 15, 14, HeaderKind::Pitchers),
                sectionMissing(5, SectionId::Pitchers, 0, FileLine(5, 0))}},
        {"a team line missing below its header",
            [&](Lines &l) {
                erase(l, FileIndex(2, test::kTeamDataLine + 1));
                erase(l, FileIndex(2, test::kTeamDataLine));
            },
            {takenFinding(SectionShort, FileLine(2, test::kTeamDataLine), 2, SectionId::TeamLine, 1,
                 0, HeaderKind::UniformLine00),
                sectionMissing(2, SectionId::UniformLine, 0, FileLine(2, 0))}},
        {"a comment among the fielders",
            [](Lines &l) { l[FileIndex(6, test::kFirstFielderLine + 2)] = u"; 控えの野手"; },
            {takenFinding(CommentTaken, FileLine(6, test::kFirstFielderLine + 2), 6,
                SectionId::Fielders, 3, 2)}},
        // The end of the file taken as the last fielder too: the shortfall is told once.
        {"a file that ends in the fielders' header of pitchers",
            [&](Lines &l) {
                l.resize(FileIndex(12, test::kPitcherHeaderLine + 1));
                erase(l, FileIndex(12, test::kFirstFielderLine + 15));
                erase(l, FileIndex(12, test::kFirstFielderLine + 14));
            },
            {fileEnds(FileLine(12, test::kPitcherHeaderLine) - 2, 12, SectionId::Fielders, 16),
                takenFinding(SectionShort, FileLine(12, test::kPitcherHeaderLine) - 2, 12,
                    SectionId::Fielders, 15, 14, HeaderKind::Pitchers),
                sectionMissing(12, SectionId::Pitchers, 0, FileLine(12, 0))}},
        // The line read as the UNIFORM line tells it all; the SYMBOL it lacks says nothing more.
        {"a comment below the UNIFORM header",
            [&](Lines &l) {
                l.insert(
                    l.begin() + static_cast<std::ptrdiff_t>(FileIndex(6, test::kUniformDataLine)),
                    u"; UNIFORM を変えること");
            },
            {takenFinding(CommentTaken, FileLine(6, test::kUniformDataLine), 6,
                SectionId::UniformLine, 1, 0)}},
        {"the end of the file in the pitchers",
            [](Lines &l) { l.resize(FileIndex(12, test::kFirstPitcherLine + 9)); },
            {fileEnds(FileLine(12, test::kFirstPitcherLine + 8), 12, SectionId::Pitchers, 10),
                sectionMissing(12, SectionId::Pitchers, 9, FileLine(12, 0))}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines = test::ValidTeamFile();
        c.edit(lines);
        TeamTable table;
        ReadTeamBytes(test::ToFileBytes(lines), table);
        EXPECT_EQ(problemsOf(table), c.problems);
        EXPECT_NE(CheckTeamTable(table), CheckValid);
    }
}

// A file already in the older layout says so, and nothing else, whatever it lacks for the '00.
// A half-copied file: where it ends (its last line, blank or not) comes first, in whichever
// section or between whichever sections of a block it ends; a file that ends between blocks is
// told by the blocks it lacks.
TEST(ListTeamProblems, SaysFirstWhereAFileEndsInsideASection)
{
    struct Case
    {
        const char *name;
        std::size_t lines; // kept from the start of the valid file
        Finding first;
    };
    const Case cases[] = {
        {"below a team header", test::FileIndex(7, test::kTeamHeaderLine + 1),
            fileEnds(test::FileLine(7, test::kTeamHeaderLine), 7, SectionId::TeamLine, 1)},
        {"in blank lines below the manager header",
            test::FileIndex(3, test::kManagerHeaderLine + 1),
            fileEnds(test::FileLine(3, test::kManagerHeaderLine) + 3, 3, SectionId::Manager, 1)},
        {"after the fifth fielder", test::FileIndex(7, test::kFirstFielderLine + 5),
            fileEnds(test::FileLine(7, test::kFirstFielderLine + 4), 7, SectionId::Fielders, 6)},
        {"between two blocks", test::FileIndex(8, 0),
            {.kind = FindingKind::BlocksMissing, .teams = {8, 9, 10, 11, 12}}},
        {"between the manager's and the fielders' sections",
            test::FileIndex(5, test::kFielderHeaderLine),
            fileEnds(test::FileLine(5, test::kFielderHeaderLine - 1), 5, SectionId::Fielders, 1)},
        {"right after a separator", test::FileIndex(9, 1),
            fileEnds(test::FileLine(9, 0), 9, SectionId::TeamLine, 1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines = test::ValidTeamFile();
        lines.resize(c.lines);
        if (std::string_view(c.name).starts_with("in blank lines"))
            lines.insert(lines.end(), {u"", u"  ", u""});
        const Findings problems = problemsOfFile(lines);
        ASSERT_FALSE(problems.empty());
        EXPECT_EQ(problems.front(), c.first);
        EXPECT_EQ(countOf(problems, FindingKind::FileEndsEarly),
            c.first.kind == FindingKind::FileEndsEarly ? 1 : 0);
    }

    // Its sections in another order still make the last block whole: the file does not end early.
    Lines moved = test::ValidTeamFile();
    const auto fielders = moved.begin()
        + static_cast<std::ptrdiff_t>(test::FileIndex(12, test::kFielderHeaderLine));
    Lines section(fielders, fielders + kFielderCount + 2);
    moved.erase(fielders, fielders + kFielderCount + 2);
    moved.insert(moved.end(), section.begin(), section.end());
    moved[test::FileIndex(1, test::kFirstFielderLine)].replace(0, 1, u"");
    const Findings problems = problemsOfFile(moved);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(countOf(problems, FindingKind::FileEndsEarly), 0);
}

// A file that is no team text at all is told as such, in one finding, at the line that shows it.
TEST(ListTeamProblems, SaysWhatAFileIsWhenItIsNoTeamText)
{
    using enum OtherFileKind;
    const std::string separator = ";" + std::string(68, '-') + "\r\n";
    // "; チーム名 … 略称 … 記 … 球場" in EUC-JP, written out byte by byte.
    const std::string eucJpTeamHeader = "; \xA5\xC1\xA1\xBC\xA5\xE0\xCC\xBE" + std::string(18, ' ')
        + "\xCE\xAC\xBE\xCE" + std::string(9, ' ') + "\xB5\xAD" + std::string(4, ' ')
        + "\xB5\xE5\xBE\xEC\r\n";
    struct Case
    {
        const char *name;
        std::string bytes;
        OtherFileKind kind;
        std::int32_t line;
    };
    const Case cases[] = {
        {"no bytes", "", Empty, 0},
        {"a UTF-8 byte order mark alone", "\xEF\xBB\xBF", Empty, 0},
        {"a PNG picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), NotText, 0},
        {"a JPEG picture's first bytes", "\xFF\xD8\xFF\xE0 JFIF", NotText, 0},
        {"a ZIP archive's first bytes", "PK\x03\x04 team.txt", NotText, 0},
        // Too short to be a WebP picture: only what a signature needs is looked at.
        {"RIFF alone", "RIFF", OtherFileKind::None, 0},
        {"zero bytes among text lines", std::string("team\r\nte\0am\r\n", 13), NotText, 0},
        {"headers in EUC-JP", separator + eucJpTeamHeader + "  a b c d\r\n", EucJp, 2},
        {"a header with commas", separator + cp932::encode(u"; チーム名,略称,記,球場\r\n"),
            CommaSeparated, 2},
        {"a quoted header with commas",
            "\r\n" + cp932::encode(u"\";\",\"チーム名\",\"略称\",\"記\",\"球場\"\r\n"),
            CommaSeparated, 2},
        {"data rows with commas", "a,b,c,d\r\n1,2,3,4\r\n", CommaSeparated, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TeamTable table;
        ReadTeamBytes(c.bytes, table);
        const Findings problems = problemsOf(table);
        ASSERT_FALSE(problems.empty());
        if (c.kind == OtherFileKind::None)
            EXPECT_NE(problems.front().kind, FindingKind::NotTeamText);
        else
            EXPECT_EQ(problems,
                Findings({{.kind = FindingKind::NotTeamText, .line = c.line, .fileKind = c.kind}}));
    }

    // A team file explains itself, though it holds a stray zero byte or a value with commas.
    Lines lines = test::ValidTeamFile();
    lines[test::FileIndex(2, test::kTeamDataLine)] = u"  A,B,C,D 青 青 球場";
    lines[test::FileIndex(3, test::kManagerDataLine)] += std::u16string(1, u'\0');
    lines[test::FileIndex(4, test::kFirstFielderLine)].replace(0, 2, u"");
    const Findings problems = problemsOfFile(lines);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(countOf(problems, FindingKind::NotTeamText), 0);
}

// A row with fewer values than its section's lines, or with a name a blank split, is told by its
// shape at its line, and the values it put in the wrong columns are not listed one by one.
TEST(ListTeamProblems, TellsARowsShapeBeforeItsValues)
{
    using enum FindingKind;
    using test::FileIndex;
    using test::FileLine;
    // The builder's rows: "1 野手0301        右 捕 A B C …" and "P 投手0301        右 先 141 …".
    const auto fielder
        = [](int n, std::size_t k) { return FileIndex(n, test::kFirstFielderLine + k - 1); };
    const auto pitcher
        = [](int n, std::size_t m) { return FileIndex(n, test::kFirstPitcherLine + m - 1); };
    const auto replace
        = [](std::u16string &line, std::u16string_view from, std::u16string_view to) {
              line.replace(line.find(from), from.size(), to);
          };
    struct Case
    {
        const char *name;
        std::function<void(Lines &)> edit;
        Findings problems;
    };
    const Case cases[] = {
        {"a fielder's name split by a space",
            [&](Lines &l) { replace(l[fielder(3, 4)], u"野手0304", u"ボブ ホーナー"); },
            {rowShape(NameSplit, FileLine(3, test::kFirstFielderLine + 3), 3, SectionId::Fielders,
                4, 21)}},
        {"a pitcher's name split by two ideographic spaces",
            [&](Lines &l) { replace(l[pitcher(2, 5)], u"投手0205", u"投\u3000手\u3000五"); },
            {rowShape(NameSplit, FileLine(2, test::kFirstPitcherLine + 4), 2, SectionId::Pitchers,
                5, 15)}},
        {"a fielder row without one grade",
            [&](Lines &l) { replace(l[fielder(5, 2)], u"A B C D E S A", u"A B C D E S"); },
            {rowShape(RowShort, FileLine(5, test::kFirstFielderLine + 1), 5, SectionId::Fielders, 2,
                19)}},
        // One value more that no name explains: the row's own problems, as they stand.
        {"a wrong grade and a value more at the end",
            [&](Lines &l) {
                replace(l[fielder(4, 1)], u"A B C D E S A B", u"A B C D E S b B");
                l[fielder(4, 1)] += u" 9";
            },
            {valueFinding(ValueNotGrade, FileLine(4, test::kFirstFielderLine), 4,
                SectionId::Fielders, 1, 10, u"b")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines = test::ValidTeamFile();
        c.edit(lines);
        EXPECT_EQ(problemsOfFile(lines), c.problems);
    }
}

// A line that nearly is a separator, at `line`.
Finding separatorSlip(std::int32_t line, LineSlip slip, std::int64_t hyphens = 0)
{
    return {.kind = FindingKind::SeparatorNearMiss,
        .line = line,
        .count = hyphens,
        .slip = slip,
        .expectedCount = hyphens == 0 ? 0 : 68};
}

// A line of `team`'s block that nearly is the header of `section`, differing at `label`.
Finding headerSlip(std::int32_t line, int team, SectionId section, HeaderKind header, LineSlip slip,
    std::u16string label, std::u16string found = {}, std::int64_t count = 0,
    std::int64_t expectedCount = 0)
{
    return {.kind = FindingKind::HeaderNearMiss,
        .line = line,
        .team = team,
        .section = section,
        .value = std::move(found),
        .count = count,
        .header = header,
        .slip = slip,
        .expected = std::move(label),
        .expectedCount = expectedCount};
}

// Lines with a slip where a separator or a header should stand: the first problem names the line
// and what differs, before the blocks or sections that go missing for it.
TEST(ListTeamProblems, NamesTheLineThePlayerMeantFirst)
{
    using enum LineSlip;
    using test::FileIndex;
    using test::FileLine;
    const std::u16string separator = headers::Separator();
    const std::u16string decoration = u";" + std::u16string(60, u'-');
    // Blank runs of the headers replaced, counted from the first: "; 野手" is run 1.
    const auto respace = [](std::u16string line, std::size_t run, std::u16string_view blanks) {
        std::size_t start = line.find(u' ');
        for (std::size_t seen = 1; seen < run; ++seen)
            start = line.find(u' ', line.find_first_not_of(u' ', start));
        const std::size_t end = line.find_first_not_of(u' ', start);
        return line.replace(start, end - start, blanks);
    };
    // Team 5's block, with a decorative comment line before every separator but the first.
    const auto decorated = [&](Lines &l) {
        for (int n = kTeamCount; n >= 2; --n)
            l.insert(l.begin() + static_cast<std::ptrdiff_t>(FileIndex(n, 0)), decoration);
    };
    const std::int32_t decoratedTeam5 = FileLine(5, 0) + 4;
    struct Case
    {
        const char *name;
        std::function<void(Lines &)> edit;
        Finding first;
        std::ptrdiff_t named = 1; // lines named for what they nearly are
    };
    const Case cases[] = {
        {"a separator with a trailing space", [&](Lines &l) { l[FileIndex(5, 0)] += u" "; },
            separatorSlip(FileLine(5, 0), TrailingBlanks)},
        {"a separator after a tab", [&](Lines &l) { l[FileIndex(9, 0)] = u"\t" + separator; },
            separatorSlip(FileLine(9, 0), LeadingBlanks)},
        {"a separator between ideographic spaces",
            [&](Lines &l) { l[FileIndex(2, 0)] = u"\u3000" + separator + u"\u3000"; },
            separatorSlip(FileLine(2, 0), BlanksAround)},
        {"a separator one hyphen short", [&](Lines &l) { l[FileIndex(5, 0)].pop_back(); },
            separatorSlip(FileLine(5, 0), HyphenCount, 67)},
        {"the last separator one hyphen long", [&](Lines &l) { l[FileIndex(12, 0)] += u"-"; },
            separatorSlip(FileLine(12, 0), HyphenCount, 69)},
        // Before the first separator, where team 1's headers then stand.
        {"the first separator with a trailing space", [&](Lines &l) { l[FileIndex(1, 0)] += u" "; },
            separatorSlip(FileLine(1, 0), TrailingBlanks)},
        // Not one separator read: the first of them is named, not the title line.
        {"every line with a trailing space",
            [&](Lines &l) {
                l[0] = decoration;
                for (std::u16string &line : l)
                    line += u" ";
            },
            separatorSlip(FileLine(1, 0), TrailingBlanks)},
        // The decoration stands between the other blocks too, so it is no slip.
        {"decorative lines and a separator with a trailing space",
            [&](Lines &l) {
                decorated(l);
                l[static_cast<std::size_t>(decoratedTeam5 - 1)] += u" ";
            },
            separatorSlip(decoratedTeam5, TrailingBlanks)},
        {"a separator re-spaced before a heavier decoration",
            [&](Lines &l) {
                l[FileIndex(7, 0)] = separator + u"  ";
                l.insert(l.begin() + static_cast<std::ptrdiff_t>(FileIndex(7, 0)),
                    u";" + std::u16string(66, u'-'));
            },
            separatorSlip(FileLine(7, 0) + 1, TrailingBlanks)},
        {"decorative lines and a separator gone",
            [&](Lines &l) {
                decorated(l);
                l.erase(l.begin() + decoratedTeam5 - 1);
            },
            {.kind = FindingKind::BlocksMissing, .teams = {12}}, 0},
        {"the fielder header with a space less",
            [&](Lines &l) {
                std::u16string &line = l[FileIndex(4, test::kFielderHeaderLine)];
                line = respace(line, 2, headers::spaces(12));
            },
            headerSlip(FileLine(4, test::kFielderHeaderLine), 4, SectionId::Fielders,
                HeaderKind::Fielders, Spacing, u"野手", {}, 12, 13)},
        {"the fielder header with a tab after the comment mark",
            [&](Lines &l) {
                std::u16string &line = l[FileIndex(4, test::kFielderHeaderLine)];
                line = respace(line, 1, u"\t");
            },
            headerSlip(FileLine(4, test::kFielderHeaderLine), 4, SectionId::Fielders,
                HeaderKind::Fielders, TabForSpace, u";", {}, 1, 1)},
        {"the older fielder header with two labels run together",
            [&](Lines &l) {
                l[FileIndex(3, test::kFielderHeaderLine)] = respace(headers::FieldersOld(), 9, u"");
            },
            headerSlip(FileLine(3, test::kFielderHeaderLine), 3, SectionId::Fielders,
                HeaderKind::Fielders, Spacing, u"S", {}, 0, 1)},
        {"the pitcher header with an ideographic space",
            [&](Lines &l) {
                std::u16string &line = l[FileIndex(6, test::kPitcherHeaderLine)];
                line = respace(line, 11, u"\u3000");
            },
            headerSlip(FileLine(6, test::kPitcherHeaderLine), 6, SectionId::Pitchers,
                HeaderKind::Pitchers, IdeographicSpaceForSpace, u"ス", {}, 1, 2)},
        {"the pitcher header with a blank inside a label",
            [&](Lines &l) {
                std::u16string &line = l[FileIndex(6, test::kPitcherHeaderLine)];
                line.replace(line.find(u"球速"), 2, u"球 速");
            },
            headerSlip(FileLine(6, test::kPitcherHeaderLine), 6, SectionId::Pitchers,
                HeaderKind::Pitchers, SpaceInLabel, u"球速", {}, 1, 0)},
        {"the team header with a label changed",
            [&](Lines &l) {
                std::u16string &line = l[FileIndex(3, test::kTeamHeaderLine)];
                line.replace(line.find(u"略称"), 2, u"略名");
            },
            headerSlip(FileLine(3, test::kTeamHeaderLine), 3, SectionId::TeamLine,
                HeaderKind::TeamLine00, LabelChanged, u"略称", u"略名", 1)},
        {"the pitcher header with a column added",
            [&](Lines &l) { l[FileIndex(6, test::kPitcherHeaderLine)] += u" 備考"; },
            headerSlip(FileLine(6, test::kPitcherHeaderLine), 6, SectionId::Pitchers,
                HeaderKind::Pitchers, LabelAdded, u"指数", u"備考")},
        {"the manager header without a label",
            [&](Lines &l) {
                std::u16string &line = l[FileIndex(8, test::kManagerHeaderLine)];
                line.replace(line.find(u" Ａ"), 2, u"");
            },
            headerSlip(FileLine(8, test::kManagerHeaderLine), 8, SectionId::Manager,
                HeaderKind::Manager, LabelMissing, u"Ａ")},
        {"the UNIFORM header without its comment mark",
            [&](Lines &l) { l[FileIndex(2, test::kUniformDataLine - 1)].replace(0, 2, u""); },
            headerSlip(FileLine(2, test::kUniformDataLine - 1), 2, SectionId::UniformLine,
                HeaderKind::UniformLine00, LabelMissing, u";")},
        // A file whose headers an editor gave tabs for spaces: every block is empty, and each
        // block's first header names the cause. The file does not end early.
        {"every header with tabs",
            [&](Lines &l) {
                for (std::u16string &line : l) {
                    if (line.starts_with(u"; "))
                        line[1] = u'\t';
                }
            },
            headerSlip(FileLine(1, test::kTeamHeaderLine), 1, SectionId::TeamLine,
                HeaderKind::TeamLine00, TabForSpace, u";", {}, 1, 1),
            kTeamCount},
        // Read as team 12's block, empty: team 5's slip is named all the same.
        {"a closing separator and a separator with a trailing space",
            [&](Lines &l) {
                l[FileIndex(5, 0)] += u" ";
                l.push_back(separator);
            },
            separatorSlip(FileLine(5, 0), TrailingBlanks)},
        // More texts like separators than are kept: the nearest is kept all the same.
        {"a banner of ten rulers and the first separator with a trailing space",
            [&](Lines &l) {
                l[FileIndex(1, 0)] += u" ";
                for (const std::size_t hyphens : {63u, 64u, 65u, 66u, 67u, 69u, 70u, 71u, 72u, 73u})
                    l.insert(l.begin() + 1, u";" + std::u16string(hyphens, u'-'));
            },
            separatorSlip(FileLine(1, 0) + 10, TrailingBlanks)},
        // A closing line after the last team is no second slip.
        {"a separator with a trailing space and a footer",
            [&](Lines &l) {
                l[FileIndex(5, 0)] += u" ";
                l.push_back(u";" + std::u16string(64, u'-'));
            },
            separatorSlip(FileLine(5, 0), TrailingBlanks)},
        {"a single divider and a separator gone",
            [&](Lines &l) { l[FileIndex(7, 0)] = u";" + std::u16string(30, u'-'); },
            {.kind = FindingKind::BlocksMissing, .teams = {12}}, 0},
        // The file did end there, and the header has a slip too.
        {"the file cut right after a fielder header with a tab",
            [&](Lines &l) {
                l.resize(FileIndex(8, test::kFielderHeaderLine + 1));
                l.back()[1] = u'\t';
            },
            fileEnds(FileLine(8, test::kFielderHeaderLine), 8, SectionId::Fielders, 1)},
        // A column guide above the header differs in a label, the header in its blanks alone.
        {"a column guide above a fielder header with a tab",
            [&](Lines &l) {
                l[FileIndex(5, test::kFielderHeaderLine)][1] = u'\t';
                l.insert(
                    l.begin() + static_cast<std::ptrdiff_t>(FileIndex(5, test::kFielderHeaderLine)),
                    u"; 野手 席 タ C 1 2 3 S O 肩 走 眼 実 ス 巧 長 信 左");
            },
            headerSlip(FileLine(5, test::kFielderHeaderLine) + 1, 5, SectionId::Fielders,
                HeaderKind::Fielders, TabForSpace, u";", {}, 1, 1)},
        // Where the section is not missing, or outside its block, a line like its header is none
        // of the report's business.
        {"a header line with a slip outside the missing section's block",
            [&](Lines &l) {
                l[FileIndex(4, test::kFielderHeaderLine)] = u"; 控え";
                l.insert(l.begin() + static_cast<std::ptrdiff_t>(FileIndex(4, 0)),
                    respace(headers::Fielders00(), 2, u" "));
            },
            sectionMissing(4, SectionId::Fielders, 0, FileLine(4, 0) + 1), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines = test::ValidTeamFile();
        c.edit(lines);
        const Findings problems = problemsOfFile(lines);
        ASSERT_FALSE(problems.empty());
        EXPECT_EQ(problems.front(), c.first);
        EXPECT_EQ(countOf(problems, FindingKind::SeparatorNearMiss)
                + countOf(problems, FindingKind::HeaderNearMiss),
            c.named);
        EXPECT_EQ(countOf(problems, FindingKind::FileEndsEarly),
            c.first.kind == FindingKind::FileEndsEarly ? 1 : 0);
    }

    // Saved as UTF-8: a header with a slip before any header has told the encoding is read in
    // it all the same. The encoding comes first, as it always does.
    Lines utf8 = test::ValidTeamFile();
    utf8[FileIndex(1, test::kTeamHeaderLine)][1] = u'\t';
    TeamTable table;
    ReadTeamBytes(test::ToFileBytes(utf8, test::SavedAs::Utf8), table);
    const Findings problems = problemsOf(table);
    ASSERT_GE(problems.size(), 2u);
    EXPECT_EQ(problems[0].kind, FindingKind::Encoding);
    EXPECT_EQ(problems[1],
        headerSlip(FileLine(1, test::kTeamHeaderLine), 1, SectionId::TeamLine,
            HeaderKind::TeamLine00, TabForSpace, u";", {}, 1, 1));
}

// What players add to files that convert, which no explanation may turn into a problem.
TEST(ListTeamProblems, StaysEmptyForWhatPlayersAddToValidFiles)
{
    const std::size_t lastFielder = test::FileIndex(2, test::kFirstFielderLine + 15);
    const std::pair<const char *, std::function<void(Lines &)>> cases[] = {
        {"a value more at the end of a row", [&](Lines &l) { l[lastFielder] += u" 9"; }},
        // Every manager column need only be filled, so a split name shifts nothing into a rule.
        {"a manager's name split by a tab",
            [](Lines &l) {
                std::u16string &line = l[test::FileIndex(6, test::kManagerDataLine)];
                line.replace(line.find(u"監督06"), 4, u"監\t督");
            }},
        {"a team name split by a space",
            [](Lines &l) {
                std::u16string &line = l[test::FileIndex(3, test::kTeamDataLine)];
                line.replace(line.find(u"青空03"), 6, u"青 空03");
            }},
        {"decorative comment lines between blocks",
            [](Lines &l) {
                l.insert(l.begin() + static_cast<std::ptrdiff_t>(test::FileIndex(4, 0)),
                    {u";======== 東 ========", u";", u"; 野手", u"; チーム名,略称"});
            }},
        // Lines like separators and headers with slips, where no block or section is missing.
        {"comment lines of hyphens and a header legend",
            [](Lines &l) {
                for (int n = kTeamCount; n >= 2; --n)
                    l.insert(l.begin() + static_cast<std::ptrdiff_t>(test::FileIndex(n, 0)),
                        {u";" + std::u16string(60, u'-'), u";---"});
                l.insert(l.begin() + 1, {u"; 野手 席 タ C 1 2 3 S O", headers::Separator() + u" "});
            }},
        {"blank lines between rows and sections",
            [&](Lines &l) {
                l.insert(
                    l.begin() + static_cast<std::ptrdiff_t>(lastFielder), {u"", u"\u3000", u"\t"});
            }},
    };
    for (const auto &[name, edit] : cases) {
        SCOPED_TRACE(name);
        Lines lines = test::ValidTeamFile();
        edit(lines);
        TeamTable table;
        ReadTeamBytes(test::ToFileBytes(lines), table);
        EXPECT_EQ(problemsOf(table), Findings());
        EXPECT_EQ(ListReadingNotices(table).items, Findings());
    }
}

TEST(ListTeamProblems, ATeamFileOfTheOlderLayoutIsToldAsSuch)
{
    using enum FindingKind;
    Lines stadiumOnly = test::ValidTeamFile();
    stadiumOnly[test::FileIndex(1, test::kTeamHeaderLine)] = headers::StadiumOld();
    stadiumOnly[test::FileIndex(1, test::kTeamDataLine)] = u"  青空球場01";
    for (int n = 2; n <= kTeamCount; ++n)
        stadiumOnly[test::FileIndex(n, test::kTeamHeaderLine)] = u";";
    struct Case
    {
        const char *name;
        std::string bytes;
        Finding problem;
    };
    const Case cases[] = {
        {"the converter's own output", FormatOldTeamText(test::ValidTable()).bytes,
            {.kind = OlderLayout, .line = 2, .header = HeaderKind::TeamLineOld}},
        {"its own output saved as UTF-8",
            test::ToFileBytes(
                test::Lines {u"; 旧版", headers::Separator(), headers::TeamLineOld(), u"  x y z"},
                test::SavedAs::Utf8),
            {.kind = OlderLayout, .line = 3, .header = HeaderKind::TeamLineOld}},
        {"a stadium line and no team header", test::ToFileBytes(stadiumOnly),
            {.kind = OlderLayout, .line = 3, .header = HeaderKind::StadiumOld}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TeamTable table;
        ReadTeamBytes(c.bytes, table);
        EXPECT_EQ(problemsOf(table), Findings {c.problem});
    }

    // With a '00 team header it is a '00 file after all, with a stray line.
    Lines mixed = test::ValidTeamFile();
    mixed[test::FileIndex(5, test::kUniformDataLine)] = u"  uni_h uni_v";
    mixed.insert(
        mixed.begin() + static_cast<std::ptrdiff_t>(test::FileIndex(3, 4)), headers::StadiumOld());
    EXPECT_EQ(problemsOfFile(mixed),
        (Findings {{.kind = SymbolMissing, .teams = {5}},
            rowShape(FindingKind::RowShort, test::FileLine(5, test::kUniformDataLine) + 1, 5,
                SectionId::UniformLine, 1, 2)}));
}

// A file read as UTF-8 or UTF-16 says so first; a character without a code page 932 form is
// named with its code, for each value it stands in.
TEST(ListTeamProblems, NamesCharactersThatCodePage932CannotHold)
{
    using enum FindingKind;
    // Character c of team 1's team line, or of team 2's first fielder, at the value's column.
    const auto inTeamLine = [](std::size_t column, std::u16string c, TextEncoding encoding) {
        Finding found = valueFinding(CharacterUnwritable, test::FileLine(1, test::kTeamDataLine), 1,
            SectionId::TeamLine, 1, column, std::move(c));
        found.encoding = encoding;
        return found;
    };
    const auto inFielder = [](std::size_t column, std::u16string c, TextEncoding encoding) {
        Finding found
            = valueFinding(CharacterUnwritable, test::FileLine(2, test::kFirstFielderLine), 2,
                SectionId::Fielders, 1, column, std::move(c));
        found.encoding = encoding;
        return found;
    };
    const auto readAs
        = [](TextEncoding encoding) { return Finding {.kind = Encoding, .encoding = encoding}; };
    struct Case
    {
        const char *name;
        std::size_t index;
        std::u16string line;
        test::SavedAs savedAs;
        Findings problems;
    };
    constexpr auto utf8 = TextEncoding::Utf8;
    constexpr auto utf16le = TextEncoding::Utf16LittleEndian;
    const Case cases[] = {
        {"an emoji in a team name", test::FileIndex(1, test::kTeamDataLine),
            u"  青空\U0001F64201            青01         青   青空球場01", test::SavedAs::Utf8,
            {readAs(utf8), inTeamLine(0, u"\U0001F642", utf8)}},
        {"one line each, once each", test::FileIndex(1, test::kTeamDataLine),
            u"  \u00E9\u00E9\U00020BB7 青01 \uD55C\uAE00 青空球場01",
            test::SavedAs::Utf16LittleEndian,
            {readAs(utf16le), inTeamLine(0, u"\u00E9", utf16le),
                inTeamLine(0, u"\U00020BB7", utf16le), inTeamLine(2, u"\uD55C", utf16le),
                inTeamLine(2, u"\uAE00", utf16le)}},
        // Its one byte, 80, would be read as the first of two, taking the next character with it.
        {"U+0080, and U+0085, which code page 932 lacks", test::FileIndex(1, test::kTeamDataLine),
            u"  青空01\u0080 青01\u0085 青 青空球場01", test::SavedAs::Utf8,
            {readAs(utf8), inTeamLine(0, u"\u0080", utf8), inTeamLine(1, u"\u0085", utf8)}},
        {"a surrogate without its partner in UTF-16", test::FileIndex(2, test::kFirstFielderLine),
            u"1 野手" + std::u16string(1, char16_t {0xD800})
                + u"        右 捕 A B C D E S A B C D E S - A  1 51",
            test::SavedAs::Utf16BigEndian,
            {readAs(TextEncoding::Utf16BigEndian),
                inFielder(1, u"\uFFFD", TextEncoding::Utf16BigEndian)}},
        {"bytes that are no UTF-8", test::FileIndex(2, test::kFirstFielderLine),
            u"1 野手\uFFFD        右 捕 A B C D E S A B C D E S - A  1 51",
            test::SavedAs::Utf8WithBom,
            {readAs(TextEncoding::Utf8WithBom),
                inFielder(1, u"\uFFFD", TextEncoding::Utf8WithBom)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines = test::ValidTeamFile();
        lines[c.index] = c.line;
        TeamTable table;
        ReadTeamBytes(test::ToFileBytes(lines, c.savedAs), table);
        EXPECT_EQ(CheckTeamTable(table), CheckValid) << "the check itself lets it pass";
        EXPECT_EQ(problemsOf(table), c.problems);
    }
}

} // namespace
} // namespace didirade
