#include "core/team_writer.h"

#include "core/team_headers.h"
#include "file_bytes.h"
#include "team_text_builder.h"
#include "temp_dir.h"
#include "text/cp932.h"

#include <gtest/gtest.h>

#include <vector>

namespace didirade {
namespace {

std::vector<std::string> splitLines(const std::string &bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    EXPECT_EQ(start, bytes.size()) << "bytes after the last CR LF";
    return lines;
}

std::string sjis(std::u16string_view text)
{
    return cp932::encode(text);
}

// Byte columns where each field starts: the first non-space after a space, the first at 0.
std::vector<std::size_t> fieldColumns(const std::string &line)
{
    std::vector<std::size_t> columns;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != ' ' && (i == 0 || line[i - 1] == ' '))
            columns.push_back(i);
    }
    return columns;
}

TEST(TeamWriter, PrintsTwelveBlocksOfFortyTwoLines)
{
    const TeamTable table = test::ValidTable();
    const auto bytes = FormatOldTeamText(table);
    ASSERT_TRUE(bytes);
    const auto lines = splitLines(*bytes);
    ASSERT_EQ(lines.size(), 504u);
    for (std::size_t block = 0; block < 12; ++block) {
        SCOPED_TRACE(block);
        const std::size_t b = block * 42;
        EXPECT_EQ(lines[b], sjis(headers::Separator()));
        EXPECT_EQ(lines[b + 1], sjis(headers::TeamLineOld()));
        EXPECT_EQ(lines[b + 3], "");
        EXPECT_EQ(lines[b + 4], sjis(u"; 球場"));
        EXPECT_EQ(lines[b + 6], "");
        EXPECT_EQ(lines[b + 7], sjis(headers::Manager()));
        EXPECT_EQ(lines[b + 10], sjis(headers::FieldersOld()));
        EXPECT_EQ(lines[b + 27], "");
        EXPECT_EQ(lines[b + 28], sjis(headers::PitchersOld()));
        EXPECT_EQ(lines[b + 41], "");
        for (std::size_t p = 29; p <= 40; ++p)
            EXPECT_EQ(lines[b + p].substr(0, 2), "P ");
    }
    EXPECT_EQ(bytes->find("sym"), std::string::npos) << "SYMBOL is never written";
}

TEST(TeamWriter, WritesEachLineByteForByte)
{
    const TeamTable table = test::ValidTable();
    const auto lines = splitLines(*FormatOldTeamText(table));
    EXPECT_EQ(
        lines[2], sjis(u"  青空01                    青01         青    uni01_huni01_vbgm01"));
    EXPECT_EQ(lines[5], sjis(u"  青空球場01"));
    EXPECT_EQ(lines[8], sjis(u"  監督01           1  2  3  4  5  6  7  8  9"));
    EXPECT_EQ(
        lines[11], sjis(u"1 野手0101         右  捕  A B C D E S  A  B  C  D  E  S  -  A  1  51"));
    EXPECT_EQ(lines[29], sjis(u"P 投手0101         右 先  141  A  B  C  D  E  S  9  200"));
}

TEST(TeamWriter, FieldsStartUnderTheirHeaderLabels)
{
    TeamTable table = test::ValidTable();
    auto &fielder = table.team(1).Fielders[0].Values;
    fielder[17] = u"ア"; // two bytes wide, as the reader leaves the values of these columns
    fielder[18] = u"イ";
    fielder[2] = u"R"; // one byte, as the header's layout assumes
    fielder[3] = u"4";
    auto &pitcher = table.team(1).Pitchers[0].Values;
    pitcher[10] = u"10";
    const auto lines = splitLines(*FormatOldTeamText(table));

    EXPECT_EQ(
        fieldColumns(lines[8]), (std::vector<std::size_t> {2, 19, 22, 25, 28, 31, 34, 37, 40, 43}));
    EXPECT_EQ(fieldColumns(lines[11]),
        (std::vector<std::size_t> {
            0, 2, 19, 22, 25, 27, 29, 31, 33, 35, 38, 41, 44, 47, 50, 53, 56, 58, 61, 65}));
    EXPECT_EQ(fieldColumns(lines[29]),
        (std::vector<std::size_t> {0, 2, 19, 22, 26, 31, 34, 37, 40, 43, 46, 49, 53}));
    // The team line's UNIFORM entries fill their columns exactly, so only four fields show.
    EXPECT_EQ(fieldColumns(lines[2]), (std::vector<std::size_t> {2, 28, 41, 47}));
}

TEST(TeamWriter, PadsByBytesAndNeverCuts)
{
    struct Case
    {
        const char *name;
        std::u16string teamName;
        std::string expectedStart;
    };
    const Case cases[] = {
        {"empty name fills its whole column", u"", std::string(28, ' ') + sjis(u"青01")},
        {"13 two-byte characters fill it exactly", u"あいうえおかきくけこさしす",
            "  " + sjis(u"あいうえおかきくけこさしす青01")},
        {"13 ASCII characters leave 13 spaces", u"ABCDEFGHIJKLM",
            "  ABCDEFGHIJKLM" + std::string(13, ' ') + sjis(u"青01")},
        {"a wider name is written whole, unpadded", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0",
            "  ABCDEFGHIJKLMNOPQRSTUVWXYZ0" + sjis(u"青01")},
        {"half-width katakana count one byte", u"\uFF71\uFF72",
            "  \xB1\xB2" + std::string(24, ' ') + sjis(u"青01")},
        {"a character without a form pads as its question mark", u"\u00E9",
            "  ?" + std::string(25, ' ') + sjis(u"青01")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TeamTable table = test::ValidTable();
        table.team(1).TeamName = c.teamName;
        const auto lines = splitLines(*FormatOldTeamText(table));
        EXPECT_EQ(lines[2].substr(0, c.expectedStart.size()), c.expectedStart);
    }
}

TEST(TeamWriter, ReplacesTheOutputFile)
{
    test::TempDir dir;
    test::WriteBytes(dir / "old.txt", std::string(100000, 'x'));
    ASSERT_TRUE(WriteOldTeamText(test::ValidTable(), dir / "old.txt"));
    EXPECT_EQ(test::ReadBytes(dir / "old.txt"), *FormatOldTeamText(test::ValidTable()));
}

TEST(TeamWriter, AFailedWriteLeavesTheOutputAsItWas)
{
    test::TempDir dir;
    test::WriteBytes(dir / "out.txt", "kept");
    TeamTable table = test::ValidTable();
    EXPECT_FALSE(WriteOldTeamText(table, dir / "missing" / "out.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    EXPECT_FALSE(WriteOldTeamText(table, dir.path()));

    // A field more than 32,768 bytes wider than its column cannot be laid out.
    table.team(5).Manager.Values[0] = std::u16string(17 + 32769, u'x');
    EXPECT_FALSE(FormatOldTeamText(table));
    EXPECT_FALSE(WriteOldTeamText(table, dir / "out.txt"));
    EXPECT_EQ(test::ReadBytes(dir / "out.txt"), "kept");
    table.team(5).Manager.Values[0] = std::u16string(17 + 32768, u'x');
    EXPECT_TRUE(FormatOldTeamText(table));
}

} // namespace
} // namespace didirade
