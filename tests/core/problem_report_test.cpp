#include "core/problem_report.h"

#include "core/team_check.h"
#include "core/team_reader.h"
#include "core/team_rules.h"
#include "core/team_writer.h"
#include "messages/finding_text.h"
#include "team_headers.h"
#include "team_text_builder.h"
#include "text/utf8.h"

#include <functional>
#include <gtest/gtest.h>

namespace didirade {
namespace {

using Lines = std::vector<std::u16string>;
using Breaker = std::function<void(TeamTable &)>;

const std::u16string kGrades = u"（S, A, B, C, D, E, - のいずれか）";
const std::u16string kUniformValues = u"（UNIFORM 2 つ、SYMBOL、BGM の順に 4 つの値が要ります）";

// The findings as the user reads them.
Lines textOf(const FindingList &findings)
{
    Lines lines;
    for (const Finding &finding : findings.items)
        lines.push_back(FindingText(finding));
    return lines;
}

Lines problemsOf(const TeamTable &table)
{
    return textOf(ListTeamProblems(table));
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
                t.Notes.OverlongLine = 7;
                clearTeam(t, 12);
            },
            u"7行目: 行が長すぎます（65536 バイトまで）。"
            u"チームデータの行ではないため、ここで読むのをやめました"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(problemsOf(brokenTable(c.breakIt)), Lines {c.line});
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
            {u"チーム9: チームのブロックがありません（区切りの行は 11 個しか読めませんでした）"}},
        {"two missing blocks",
            [](TeamTable &t) {
                clearTeam(t, 11);
                clearTeam(t, 12);
            },
            {u"チーム11, 12: チームのブロックがありません（区切りの行は 10 "
             u"個しか読めませんでした）"}},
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
        {"a line of no values taken as pitcher 12",
            [](TeamTable &t) {
                pitcher(t, 5, 12).Values = {};
                pitcher(t, 5, 12).Values[11] = u"200";
            },
            {lineText(pitcherLine(5, 12)) + u"行目: チーム5 投手12として読んだ行に値がありません"
                + u"（投手の行が 12 行あるか確かめてください）"}},
        {"next separator taken as pitcher 12",
            [](TeamTable &t) {
                pitcher(t, 5, 12).Values = {};
                pitcher(t, 5, 12).Values[11] = u"200";
                origin(t, 5).PitcherLines[11] = blockStart(6);
                t.Notes.TakenLines.push_back({blockStart(6), 5, SectionId::Pitchers, 12,
                    HeaderKind::None, true, blockStart(6)});
            },
            {lineText(blockStart(6))
                + u"行目: チーム5 の投手の行が 11 行しかありません"
                  u"（この区切りの行を投手12として読みました）"}},
        {"pitcher header taken as fielder 16",
            [](TeamTable &t) {
                fielder(t, 5, 16).Values = {u";", u"投手", u"投", u"タ", u"球速", u"切", u"制",
                    u"安", u"質", u"術", u"ス", u"回", u"指数"};
                for (int m = 1; m <= kPitcherCount; ++m)
                    clearPitcher(t, 5, m);
                t.Notes.TakenLines.push_back({fielderLine(5, 16), 5, SectionId::Fielders, 16,
                    HeaderKind::Pitchers, false, fielderLine(5, 16)});
            },
            {lineText(fielderLine(5, 16))
                    + u"行目: チーム5 の野手の行が 15 行しかありません"
                      u"（この「投手」の見出しを野手16として読みました）",
                u"チーム5: 投手の行がありません" + block5}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(problemsOf(brokenTable(c.breakIt)), c.lines);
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
                u"チーム12: チームのブロックがありません（区切りの行は 11 "
                u"個しか読めませんでした）"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(problemsOf(brokenTable(c.breakIt)), c.lines);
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
    EXPECT_EQ(FindingText(report.items.front()),
        lineText(fielderLine(8, 1)) + u"行目: チーム8 野手1の「C」が「x」です" + kGrades);
    EXPECT_EQ(FindingText(report.items.back()),
        lineText(fielderLine(8, 4)) + u"行目: チーム8 野手4の「ス」が「x」です" + kGrades);
    EXPECT_TRUE(FormatFindings(report).ends_with(u"\nほかに 15 件あります。"));
}

// Files made with the builder, read as a conversion reads them: the report names the cause, at
// its line, before what follows from it.
TEST(ListTeamProblems, FindsTheCauseInTheFile)
{
    using test::FileIndex;
    using test::FileLine;
    using Edit = std::function<void(Lines &)>;
    const auto erase = [](Lines &lines, std::size_t index) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
    };
    const auto line = [](std::int32_t number) { return lineText(number) + u"行目: "; };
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
        Lines problems;
    };
    const Case cases[] = {
        {"a grade in lower case",
            [&](Lines &l) { setToken(l[FileIndex(3, test::kFirstFielderLine + 4)], 11, u"b"); },
            {line(FileLine(3, test::kFirstFielderLine + 4)) + u"チーム3 野手5の「肩」が「b」です"
                + kGrades}},
        {"a manager line short of its last value",
            [&](Lines &l) { setToken(l[FileIndex(4, test::kManagerDataLine)], 10, u""); },
            {line(FileLine(4, test::kManagerDataLine)) + u"チーム4 監督の行の「抑」がありません"}},
        // Without SYMBOL the BGM token stands third and is read as the SYMBOL.
        {"two UNIFORM lines without SYMBOL",
            [](Lines &l) {
                for (int n : {4, 7})
                    l[FileIndex(n, test::kUniformDataLine)] = u"  uni_h uni_v bgm";
            },
            {line(FileLine(4, test::kUniformDataLine))
                    + u"チーム4 UNIFORM の行の「BGM」がありません" + kUniformValues,
                line(FileLine(7, test::kUniformDataLine))
                    + u"チーム7 UNIFORM の行の「BGM」がありません" + kUniformValues}},
        {"eleven blocks", [](Lines &l) { l.resize(FileIndex(12, 0)); },
            {u"チーム12: チームのブロックがありません（区切りの行は 11 個しか読めませんでした）"}},
        // Team 3 reads team 4's separator as its 12th pitcher and then team 4's lines; the
        // twelfth block goes missing from there.
        {"one pitcher line of team 3 deleted",
            [&](Lines &l) { erase(l, FileIndex(3, test::kFirstPitcherLine + 5)); },
            {line(FileLine(4, 0) - 1)
                    + u"チーム3 の投手の行が 11 行しかありません"
                      u"（この区切りの行を投手12として読みました）",
                u"チーム12: チームのブロックがありません（区切りの行は 11 "
                u"個しか読めませんでした）"}},
        {"one fielder line of team 5 deleted",
            [&](Lines &l) { erase(l, FileIndex(5, test::kFirstFielderLine)); },
            {line(FileLine(5, test::kPitcherHeaderLine) - 1)
                    + u"チーム5 の野手の行が 15 行しかありません"
                      u"（この「投手」の見出しを野手16として読みました）",
                u"チーム5: 投手の行がありません（" + lineText(FileLine(5, 0))
                    + u"行目からのブロック）"}},
        {"two fielder lines of team 5 deleted",
            [&](Lines &l) {
                erase(l, FileIndex(5, test::kFirstFielderLine));
                erase(l, FileIndex(5, test::kFirstFielderLine));
            },
            {line(FileLine(5, test::kPitcherHeaderLine) - 2)
                    + u"チーム5 の野手の行が 14 行しかありません"
                      u"（この「投手」の見出しを野手15として読みました）",
                u"チーム5: 投手の行がありません（" + lineText(FileLine(5, 0))
                    + u"行目からのブロック）"}},
        {"a team line missing below its header",
            [&](Lines &l) {
                erase(l, FileIndex(2, test::kTeamDataLine + 1));
                erase(l, FileIndex(2, test::kTeamDataLine));
            },
            {line(FileLine(2, test::kTeamDataLine))
                    + u"チーム2 のチーム名の行がありません"
                      u"（この「UNIFORM」の見出しをチーム名の行として読みました）",
                u"チーム2: UNIFORM の行がありません（" + lineText(FileLine(2, 0))
                    + u"行目からのブロック）"}},
        {"a comment among the fielders",
            [](Lines &l) { l[FileIndex(6, test::kFirstFielderLine + 2)] = u"; 控えの野手"; },
            {line(FileLine(6, test::kFirstFielderLine + 2))
                + u"チーム6 野手3として「;」で始まる行を読みました"
                  u"（見出しのあとでは、「;」で始まる行もデータの行として読みます）"}},
        // The end of the file taken as the last fielder too: the shortfall is told once.
        {"a file that ends in the fielders' header of pitchers",
            [&](Lines &l) {
                l.resize(FileIndex(12, test::kPitcherHeaderLine + 1));
                erase(l, FileIndex(12, test::kFirstFielderLine + 15));
                erase(l, FileIndex(12, test::kFirstFielderLine + 14));
            },
            {line(FileLine(12, test::kPitcherHeaderLine) - 2)
                    + u"チーム12 の野手の行が 14 行しかありません"
                      u"（この「投手」の見出しを野手15として読みました）",
                u"チーム12: 投手の行がありません（" + lineText(FileLine(12, 0))
                    + u"行目からのブロック）"}},
        // The line read as the UNIFORM line tells it all; the SYMBOL it lacks says nothing more.
        {"a comment below the UNIFORM header",
            [&](Lines &l) {
                l.insert(
                    l.begin() + static_cast<std::ptrdiff_t>(FileIndex(6, test::kUniformDataLine)),
                    u"; UNIFORM を変えること");
            },
            {line(FileLine(6, test::kUniformDataLine))
                + u"チーム6 UNIFORM の行として「;」で始まる行を読みました"
                  u"（見出しのあとでは、「;」で始まる行もデータの行として読みます）"}},
        {"the end of the file in the pitchers",
            [](Lines &l) { l.resize(FileIndex(12, test::kFirstPitcherLine + 9)); },
            {u"チーム12: 投手の行が 9 行しかありません（" + lineText(FileLine(12, 0))
                + u"行目からのブロック）"}},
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
TEST(ListTeamProblems, ATeamFileOfTheOlderLayoutIsToldAsSuch)
{
    const std::u16string teamHeader
        = u"このファイルはすでに旧Windows版 ズバロプロ野球 の形式です（旧版の見出し"
          u"「; チーム名 … UNIFORM    BGM」）。Windows版 ズバロプロ野球'00 のファイルを指定"
          u"してください";
    const std::u16string stadium
        = u"このファイルはすでに旧Windows版 ズバロプロ野球 の形式です（旧版の見出し"
          u"「; 球場」）。Windows版 ズバロプロ野球'00 のファイルを指定してください";
    Lines stadiumOnly = test::ValidTeamFile();
    stadiumOnly[test::FileIndex(1, test::kTeamHeaderLine)] = headers::StadiumOld();
    stadiumOnly[test::FileIndex(1, test::kTeamDataLine)] = u"  青空球場01";
    for (int n = 2; n <= kTeamCount; ++n)
        stadiumOnly[test::FileIndex(n, test::kTeamHeaderLine)] = u";";
    struct Case
    {
        const char *name;
        std::string bytes;
        Lines problems;
    };
    const Case cases[] = {
        {"the converter's own output", FormatOldTeamText(test::ValidTable()).bytes,
            {u"2行目: " + teamHeader}},
        {"its own output saved as UTF-8",
            test::ToFileBytes(
                test::Lines {u"; 旧版", headers::Separator(), headers::TeamLineOld(), u"  x y z"},
                test::SavedAs::Utf8),
            {u"3行目: " + teamHeader}},
        {"a stadium line and no team header", test::ToFileBytes(stadiumOnly),
            {u"3行目: " + stadium}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TeamTable table;
        ReadTeamBytes(c.bytes, table);
        EXPECT_EQ(problemsOf(table), c.problems);
    }

    // With a '00 team header it is a '00 file after all, with a stray line.
    Lines mixed = test::ValidTeamFile();
    mixed[test::FileIndex(5, test::kUniformDataLine)] = u"  uni_h uni_v";
    mixed.insert(
        mixed.begin() + static_cast<std::ptrdiff_t>(test::FileIndex(3, 4)), headers::StadiumOld());
    TeamTable table;
    ReadTeamBytes(test::ToFileBytes(mixed), table);
    EXPECT_EQ(problemsOf(table),
        (Lines {u"SYMBOL がないチーム: 5（UNIFORM の行の 3 つめの値）",
            lineText(test::FileLine(5, test::kUniformDataLine) + 1)
                + u"行目: チーム5 UNIFORM の行の「BGM」がありません" + kUniformValues}));
}

// A file read as UTF-8 or UTF-16 says so first; a character without a code page 932 form is
// named with its code, for each value it stands in.
TEST(ListTeamProblems, NamesCharactersThatCodePage932CannotHold)
{
    const std::u16string readAsUtf8
        = u"文字コードを UTF-8 として読みました（旧版のファイルは Shift_JIS で書き出します）";
    struct Case
    {
        const char *name;
        std::size_t index;
        std::u16string line;
        test::SavedAs savedAs;
        Lines problems;
    };
    const std::u16string team1 = lineText(test::FileLine(1, test::kTeamDataLine)) + u"行目: ";
    const std::u16string fielder = lineText(test::FileLine(2, test::kFirstFielderLine)) + u"行目: ";
    const Case cases[] = {
        {"an emoji in a team name", test::FileIndex(1, test::kTeamDataLine),
            u"  青空\U0001F64201            青01         青   青空球場01", test::SavedAs::Utf8,
            {readAsUtf8,
                team1
                    + u"チーム1 チーム名の行の「チーム名」の「\U0001F642」（U+1F642）は "
                      u"Shift_JIS で書けない文字です"}},
        {"one line each, once each", test::FileIndex(1, test::kTeamDataLine),
            u"  \u00E9\u00E9\U00020BB7 青01 \uD55C\uAE00 青空球場01",
            test::SavedAs::Utf16LittleEndian,
            {u"文字コードを UTF-16（リトルエンディアン）として読みました"
             u"（旧版のファイルは Shift_JIS で書き出します）",
                team1
                    + u"チーム1 チーム名の行の「チーム名」の「\u00E9」（U+00E9）は Shift_JIS "
                      u"で書けない文字です",
                team1
                    + u"チーム1 チーム名の行の「チーム名」の「\U00020BB7」（U+20BB7）は "
                      u"Shift_JIS で書けない文字です",
                team1
                    + u"チーム1 チーム名の行の「記」の「\uD55C」（U+D55C）は Shift_JIS "
                      u"で書けない文字です",
                team1
                    + u"チーム1 チーム名の行の「記」の「\uAE00」（U+AE00）は Shift_JIS "
                      u"で書けない文字です"}},
        // Its one byte, 80, would be read as the first of two, taking the next character with it.
        {"U+0080, and U+0085, which code page 932 lacks", test::FileIndex(1, test::kTeamDataLine),
            u"  青空01\u0080 青01\u0085 青 青空球場01", test::SavedAs::Utf8,
            {readAsUtf8,
                team1
                    + u"チーム1 チーム名の行の「チーム名」の制御文字（U+0080）は Shift_JIS "
                      u"で書けない文字です",
                team1
                    + u"チーム1 チーム名の行の「略称」の制御文字（U+0085）は Shift_JIS "
                      u"で書けない文字です"}},
        {"a surrogate without its partner in UTF-16", test::FileIndex(2, test::kFirstFielderLine),
            u"1 野手" + std::u16string(1, char16_t {0xD800})
                + u"        右 捕 A B C D E S A B C D E S - A  1 51",
            test::SavedAs::Utf16BigEndian,
            {u"文字コードを UTF-16（ビッグエンディアン）として読みました"
             u"（旧版のファイルは Shift_JIS で書き出します）",
                fielder
                    + u"チーム2 野手1の「野手」に UTF-16 "
                      u"として読めないバイト（U+FFFD）があります"}},
        {"bytes that are no UTF-8", test::FileIndex(2, test::kFirstFielderLine),
            u"1 野手\uFFFD        右 捕 A B C D E S A B C D E S - A  1 51",
            test::SavedAs::Utf8WithBom,
            {u"文字コードを UTF-8（BOM 付き）として読みました"
             u"（旧版のファイルは Shift_JIS で書き出します）",
                fielder
                    + u"チーム2 野手1の「野手」に UTF-8 として読めないバイト（U+FFFD）があります"}},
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
