#include "core/problem_report.h"

#include "core/team_reader.h"
#include "core/team_rules.h"
#include "file_bytes.h"
#include "text/utf8.h"

#include <functional>
#include <gtest/gtest.h>

namespace didirade {
namespace {

using Lines = std::vector<std::u16string>;
using Breaker = std::function<void(TeamTable &)>;

const std::u16string kGrades = u"（S, A, B, C, D, E, - のいずれか）";
const std::u16string kShifted
    = u"野手や投手の行が足りないと、次の区切りの行がその代わりに読まれます）";
const std::u16string kUniformValues = u"（UNIFORM 2 つ、SYMBOL、BGM の順に 4 つの値が要ります）";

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

std::u16string lineText(std::int32_t line)
{
    return FromUtf8(std::to_string(line));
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
        {"reading stopped at an overlong line", [](TeamTable &t) { t.OverlongLine = 300; },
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
        EXPECT_EQ(ListTeamProblems(table).Lines.empty(), c.check == CheckValid);
    }
}

TEST(ListTeamProblems, NamesLineTeamRecordColumnAndValue)
{
    struct Case
    {
        const char *name;
        Breaker breakIt;
        std::u16string line;
    };
    const std::u16string fielder5 = lineText(fielderLine(3, 5)) + u"行目: チーム3 野手5";
    const Case cases[] = {
        {"lower-case grade", [](TeamTable &t) { fielder(t, 3, 5).Values[10] = u"b"; },
            fielder5 + u"の「肩」が「b」です" + kGrades},
        {"blank grade is missing", [](TeamTable &t) { fielder(t, 3, 5).Values[11] = u"\u3000"; },
            fielder5 + u"の「走」がありません"},
        {"unlabelled first column", [](TeamTable &t) { fielder(t, 3, 5).Values[0].clear(); },
            fielder5 + u"の「先頭の欄」がありません"},
        {"long value cut",
            [](TeamTable &t) { fielder(t, 3, 5).Values[16] = u"ABCDEFGHIJKLMNOPQRSTU"; },
            fielder5 + u"の「長」が「ABCDEFGHIJKLMNOPQRST…」です" + kGrades},
        {"control character shown as ?",
            [](TeamTable &t) { fielder(t, 3, 5).Values[4] = u"A\tB\x01"; },
            fielder5 + u"の「C」が「A?B?」です" + kGrades},
        {"no line known",
            [](TeamTable &t) {
                fielder(t, 3, 5).Values[19].clear();
                t.Origins = {};
            },
            u"チーム3 野手5の「指数」がありません"},
        {"manager rating", [](TeamTable &t) { t.team(4).Manager.Values[9].clear(); },
            lineText(managerLine(4)) + u"行目: チーム4 監督の行の「抑」がありません"},
        {"team line", [](TeamTable &t) { t.team(2).Stadium = u" "; },
            lineText(blockStart(2) + 2) + u"行目: チーム2 チーム名の行の「球場」がありません"},
        {"BGM moved into SYMBOL's place",
            [](TeamTable &t) {
                t.team(6).Symbol = u"bgm06";
                t.team(6).Bgm.clear();
            },
            lineText(blockStart(6) + 5) + u"行目: チーム6 UNIFORM の行の「BGM」がありません"
                + kUniformValues},
        {"pitcher grade", [](TeamTable &t) { pitcher(t, 1, 12).Values[9] = u"Ｓ"; },
            lineText(pitcherLine(1, 12)) + u"行目: チーム1 投手12の「ス」が「Ｓ」です" + kGrades},
        // What the teams lack after it says nothing: the rest of the file was never read.
        {"overlong line alone",
            [](TeamTable &t) {
                t.OverlongLine = 7;
                clearTeam(t, 12);
            },
            u"7行目: 行が長すぎます（65536 バイトまで）。"
            u"チームデータの行ではないため、ここで読むのをやめました"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ListTeamProblems(brokenTable(c.breakIt)).Lines, Lines {c.line});
    }
}

TEST(ListTeamProblems, ReportsAMissingPartOnce)
{
    struct Case
    {
        const char *name;
        Breaker breakIt;
        Lines lines;
    };
    const std::u16string block5 = u"（" + lineText(blockStart(5)) + u"行目からのブロック）";
    const Case cases[] = {
        {"missing block", [](TeamTable &t) { clearTeam(t, 9); },
            {u"チーム9: チームのブロックがありません（区切りの行は 11 個しか読めませんでした。"
                + kShifted}},
        {"two missing blocks",
            [](TeamTable &t) {
                clearTeam(t, 11);
                clearTeam(t, 12);
            },
            {u"チーム11, 12: チームのブロックがありません（区切りの行は 10 個しか読めませんでした。"
                + kShifted}},
        {"no block at all", [](TeamTable &t) { t.Clear(); },
            {u"チームのブロックがありません"
             u"（「;」と 68 個の「-」からなる区切りの行が見つかりません）"}},
        {"empty block",
            [](TeamTable &t) {
                t.team(5) = {};
                origin(t, 5) = {};
                origin(t, 5).SeparatorLine = blockStart(5);
            },
            {lineText(blockStart(5)) + u"行目: チーム5 のブロックにデータの行がありません"}},
        {"manager",
            [](TeamTable &t) {
                t.team(5).Manager = {};
                origin(t, 5).ManagerLine = 0;
            },
            {u"チーム5: 監督の行がありません" + block5}},
        {"last pitcher", [](TeamTable &t) { clearPitcher(t, 5, 12); },
            {u"チーム5: 投手の行が 11 行しかありません" + block5}},
        {"all pitchers",
            [](TeamTable &t) {
                for (int m = 1; m <= kPitcherCount; ++m)
                    clearPitcher(t, 5, m);
            },
            {u"チーム5: 投手の行がありません" + block5}},
        {"fielders cut off by the end of the file",
            [](TeamTable &t) {
                for (int k = 10; k <= kFielderCount; ++k) {
                    fielder(t, 5, k).Values = {};
                    fielder(t, 5, k).Values[0] = std::u16string(1, u'\0');
                    origin(t, 5).FielderLines.at(static_cast<std::size_t>(k - 1)) = 0;
                }
            },
            {u"チーム5: 野手の行が 9 行しかありません" + block5}},
        {"next separator taken as pitcher 12",
            [](TeamTable &t) {
                pitcher(t, 5, 12).Values = {};
                pitcher(t, 5, 12).Values[11] = u"200";
                origin(t, 5).PitcherLines[11] = blockStart(6);
            },
            {lineText(blockStart(6)) + u"行目: チーム5 投手12として読んだ行に値がありません"
                + u"（投手の行が 12 行あるか確かめてください）"}},
        {"pitcher header taken as fielder 16",
            [](TeamTable &t) {
                fielder(t, 5, 16).Values = {u";", u"投手", u"投", u"タ", u"球速", u"切", u"制",
                    u"安", u"質", u"術", u"ス", u"回", u"指数"};
                for (int m = 1; m <= kPitcherCount; ++m)
                    clearPitcher(t, 5, m);
            },
            {lineText(fielderLine(5, 16))
                    + u"行目: チーム5 野手16として読んだ行は見出しか区切りの行です"
                    + u"（野手の行が 16 行あるか確かめてください）",
                u"チーム5: 投手の行がありません" + block5}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ListTeamProblems(brokenTable(c.breakIt)).Lines, c.lines);
    }
}

TEST(ListTeamProblems, ListsTheTeamsWithoutSymbolFirst)
{
    struct Case
    {
        const char *name;
        Breaker breakIt;
        Lines lines;
    };
    const Case cases[] = {
        {"two teams without",
            [](TeamTable &t) {
                t.team(4).Symbol.clear();
                t.team(7).Symbol = u"\u3000";
            },
            {u"SYMBOL がないチーム: 4, 7（UNIFORM の行の 3 つめの値）"}},
        {"none anywhere",
            [](TeamTable &t) {
                for (auto &team : t.Teams)
                    team.Symbol.clear();
            },
            {u"どのチームにも SYMBOL がありません（UNIFORM の行の 3 つめの値）"}},
        {"before the other problems",
            [](TeamTable &t) {
                t.team(4).Symbol.clear();
                fielder(t, 2, 1).Values[4] = u"a";
            },
            {u"SYMBOL がないチーム: 4（UNIFORM の行の 3 つめの値）",
                lineText(fielderLine(2, 1)) + u"行目: チーム2 野手1の「C」が「a」です" + kGrades}},
        {"not for a missing block or UNIFORM line",
            [](TeamTable &t) {
                clearTeam(t, 12);
                t.team(3).Uniform = {};
                t.team(3).Symbol.clear();
                t.team(3).Bgm.clear();
                origin(t, 3).UniformLine = 0;
            },
            {u"チーム3: UNIFORM の行がありません（" + lineText(blockStart(3))
                    + u"行目からのブロック）",
                u"チーム12: チームのブロックがありません（区切りの行は 11 個しか読めませんでした。"
                    + kShifted}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ListTeamProblems(brokenTable(c.breakIt)).Lines, c.lines);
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
    const ProblemReport report = ListTeamProblems(table);
    ASSERT_EQ(report.Lines.size(), kProblemLineLimit);
    EXPECT_EQ(report.MoreCount, 15u);
    EXPECT_EQ(report.Lines.front(),
        lineText(fielderLine(8, 1)) + u"行目: チーム8 野手1の「C」が「x」です" + kGrades);
    EXPECT_EQ(report.Lines.back(),
        lineText(fielderLine(8, 4)) + u"行目: チーム8 野手4の「ス」が「x」です" + kGrades);
}

TEST(FormatProblemReport, JoinsTheLinesAndCountsTheRest)
{
    struct Case
    {
        const char *name;
        ProblemReport report;
        std::u16string text;
    };
    const Case cases[] = {
        {"nothing", {}, u""},
        {"one line", {{u"a"}, 0}, u"a"},
        {"two lines", {{u"a", u"b"}, 0}, u"a\nb"},
        {"more", {{u"a", u"b"}, 12}, u"a\nb\nほかに 12 件の問題があります。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatProblemReport(c.report), c.text);
    }
}

// The fixtures, read as a conversion reads them: each shows its one fault.
TEST(ListTeamProblems, DescribesEachBrokenFixture)
{
    struct Case
    {
        const char *name;
        std::filesystem::path file;
        Lines lines;
    };
    const std::u16string lostBlock12
        = u"チーム12: チームのブロックがありません（区切りの行は 11 個しか読めませんでした。"
        + kShifted;
    const Case cases[] = {
        {"sample", test::ExampleFile("sample-00.txt"), {}},
        {"eleven blocks", test::DataFile("eleven_blocks.txt"), {lostBlock12}},
        {"bad grade", test::DataFile("bad_grade.txt"),
            {u"102行目: チーム3 野手5の「肩」が「b」です" + kGrades}},
        {"blank manager value", test::DataFile("blank_manager_value.txt"),
            {u"137行目: チーム4 監督の行の「抑」がありません"}},
        // Without SYMBOL the BGM token stands third and is read as the SYMBOL.
        {"some symbols", test::DataFile("some_symbols.txt"),
            {u"134行目: チーム4 UNIFORM の行の「BGM」がありません" + kUniformValues,
                u"260行目: チーム7 UNIFORM の行の「BGM」がありません" + kUniformValues}},
        // Team 6 is read into team 5, over its pitchers; the shortage shows as a lost block.
        {"short pitchers", test::DataFile("short_pitchers.txt"), {lostBlock12}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TeamTable table;
        ReadTeamText(c.file, table);
        EXPECT_EQ(ListTeamProblems(table).Lines, c.lines);
        EXPECT_EQ(CheckTeamTable(table) == CheckValid, c.lines.empty());
    }
}

} // namespace
} // namespace didirade
