/*
 * Table-driven tests for the team rules: the IsFilled and IsGrade text tests, CheckTeamTable on a
 * valid table spoiled one way at a time, and the two uniform edits. Each case runs under
 * SCOPED_TRACE with its name, so a failure names the case rather than a loop index.
 */
#include "core/team_check.h"
#include "core/team_rules.h"

#include "team_text_builder.h"

#include <functional>
#include <gtest/gtest.h>

namespace didirade {
namespace {

// The cases expect space, tab and the ideographic space U+3000 to count as blank for IsFilled.
// IsGrade accepts only a lone listed character, so a surrounding space, lower case, a full-width
// form or a second letter fails it.
TEST(TeamRules, IsFilledAndIsGrade)
{
    struct Case
    {
        const char *name;
        std::u16string text;
        bool filled, grade;
    };
    const Case cases[] = {
        {"empty", u"", false, false},
        {"blanks only", u" \t\u3000", false, false},
        {"one visible character", u" x ", true, false},
        {"A", u"A", true, true},
        {"S", u"S", true, true},
        {"hyphen", u"-", true, true},
        {"lower-case a", u"a", true, false},
        {"leading space", u" A", true, false},
        {"trailing space", u"A ", true, false},
        {"two letters", u"AA", true, false},
        {"full-width A", u"\uFF21", true, false},
        {"F is no grade", u"F", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsFilled(c.text), c.filled);
        EXPECT_EQ(IsGrade(c.text), c.grade);
    }
}

// The symbol cases show a precedence. Blanking one team's symbol is CheckInvalid, blanking every
// team's symbol is CheckNoSymbol, and missing symbols plus any other bad field is still
// CheckInvalid.
TEST(TeamRules, OneBadFieldAnywhereInvalidatesTheTable)
{
    struct Case
    {
        const char *name;
        std::function<void(TeamTable &)> breakIt;
        TeamCheckResult result;
    };
    const Case cases[] = {
        {"complete", [](TeamTable &) {}, CheckValid},
        {"empty table", [](TeamTable &t) { t.Clear(); }, CheckInvalid},
        {"blank manager rating", [](TeamTable &t) { t.team(7).Manager.Values[5] = u"\u3000"; },
            CheckInvalid},
        {"fielder grade holding a digit",
            [](TeamTable &t) { t.team(2).Fielders[9].Values[10] = u"3"; }, CheckInvalid},
        {"blank fielder index", [](TeamTable &t) { t.team(12).Fielders[15].Values[19] = u""; },
            CheckInvalid},
        {"blank pitcher name", [](TeamTable &t) { t.team(12).Pitchers[11].Values[0] = u" "; },
            CheckInvalid},
        {"pitcher grade lower-case", [](TeamTable &t) { t.team(1).Pitchers[0].Values[9] = u"s"; },
            CheckInvalid},
        {"pitcher innings may be any text",
            [](TeamTable &t) { t.team(1).Pitchers[0].Values[10] = u"x"; }, CheckValid},
        {"blank BGM", [](TeamTable &t) { t.team(4).Bgm = u""; }, CheckInvalid},
        {"symbol in 11 teams", [](TeamTable &t) { t.team(6).Symbol = u""; }, CheckInvalid},
        {"symbol in no team",
            [](TeamTable &t) {
                for (auto &team : t.Teams)
                    team.Symbol = u"\t";
            },
            CheckNoSymbol},
        {"no symbol and a bad field",
            [](TeamTable &t) {
                for (auto &team : t.Teams)
                    team.Symbol.clear();
                t.team(3).Mark.clear();
            },
            CheckInvalid},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh valid table per case keeps one case's mutation from leaking into the next, so
        // each result comes from its own change alone.
        TeamTable table = test::ValidTable();
        c.breakIt(table);
        EXPECT_EQ(CheckTeamTable(table), c.result);
    }
}

// From the cases, a trailing "_h" on the first entry becomes "1" and a trailing "_v" on the second
// becomes "2", case-sensitively and only once. Cutting keeps three UTF-16 characters. For example,
// "abcd_h" converts to "abcd1" and then cuts to "abc".
TEST(TeamRules, UniformRules)
{
    struct Case
    {
        const char *name;
        std::u16string entry1, entry2;
        bool convert, cut;
        std::u16string expected1, expected2;
    };
    const Case cases[] = {
        {"suffixes rewritten", u"xyz_h", u"xyz_v", true, false, u"xyz1", u"xyz2"},
        {"each entry has its own suffix", u"abc_v", u"abc_h", true, false, u"abc_v", u"abc_h"},
        {"case-sensitive", u"abc_H", u"abc_V", true, false, u"abc_H", u"abc_V"},
        {"only the last two characters, once", u"a_h_h", u"_v_v", true, false, u"a_h1", u"_v2"},
        {"exactly the suffix", u"_h", u"_v", true, false, u"1", u"2"},
        {"one character stays", u"h", u"v", true, false, u"h", u"v"},
        {"cut to three characters", u"ABCD", u"ABC", false, true, u"ABC", u"ABC"},
        {"cut counts characters, not bytes", u"一二三四", u"一二三", false, true, u"一二三",
            u"一二三"},
        {"cut sees the converted entry", u"abcd_h", u"ab_v", true, true, u"abc", u"ab2"},
        {"short converted entry stays", u"ab_h", u"XY_v", true, true, u"ab1", u"XY2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every team gets the same pair and every team is checked, so a function that skipped any
        // team would fail.
        TeamTable table;
        for (auto &team : table.Teams)
            team.Uniform = {c.entry1, c.entry2};
        // Conversion runs before cutting, matching the "cut sees the converted entry" case, where
        // cutting first would give "abc" and "ab_".
        if (c.convert)
            ConvertUniformSuffixes(table);
        if (c.cut)
            CutUniformEntries(table);
        for (const auto &team : table.Teams) {
            EXPECT_EQ(team.Uniform[0], c.expected1);
            EXPECT_EQ(team.Uniform[1], c.expected2);
        }
    }
}

} // namespace
} // namespace didirade
