/*
 * Tests the writer for the older team text layout. FormatOldTeamText turns a TeamTable into CP932
 * bytes with CR LF line ends, or into a list of overwide findings with no bytes. WriteOldTeamText
 * puts that text in a file and reports file faults. The helpers split the output into lines,
 * encode the expected text the same way, and find field start columns, so the assertions compare
 * raw bytes at fixed positions.
 */
#include "core/team_writer.h"

#include "file_bytes.h"
#include "file_error_printer.h"
#include "finding_printer.h"
#include "team_headers.h"
#include "team_text_builder.h"
#include "temp_dir.h"
#include "text/cp932.h"

#include <gtest/gtest.h>

#include <vector>

namespace didirade {
namespace {

// Splits at every CR LF and drops the terminators. For "a\r\nb\r\n", the loop yields {"a","b"} and
// start ends at 6, the size. Text after the last CR LF would fail the expectation rather than be
// lost.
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
    // Expected text goes through the same encoder, so every comparison is byte for byte.
    return cp932::encode(text);
}

// Byte columns where each field starts: the first non-space after a space, the first at 0.
std::vector<std::size_t> fieldColumns(const std::string &line)
{
    std::vector<std::size_t> columns;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A value holding inner spaces shows as several columns, and two fields with no space
        // between them show as one. For example, "ab  c" gives {0, 4}.
        if (line[i] != ' ' && (i == 0 || line[i - 1] == ' '))
            columns.push_back(i);
    }
    return columns;
}

TEST(TeamWriter, PrintsTwelveBlocksOfFortyTwoLines)
{
    const TeamTable table = test::ValidTable();
    const OldTeamText text = FormatOldTeamText(table);
    ASSERT_TRUE(text.overwide.empty());
    const auto lines = splitLines(text.bytes);
    // 504 is 12 blocks of 42 lines. The ASSERT stops before indexing if the output were empty or
    // short.
    ASSERT_EQ(lines.size(), 504u);
    for (std::size_t block = 0; block < 12; ++block) {
        SCOPED_TRACE(block);
        // The block offsets are checked in 0-based order. Sixteen fielder rows follow the fielder
        // header at 10 (offsets 11 to 26), and twelve pitcher rows follow the pitcher header at 28
        // (offsets 29 to 40).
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
    EXPECT_EQ(text.bytes.find("sym"), std::string::npos) << "SYMBOL is never written";
}

TEST(TeamWriter, WritesEachLineByteForByte)
{
    const TeamTable table = test::ValidTable();
    const auto lines = splitLines(FormatOldTeamText(table).bytes);
    EXPECT_EQ(
        lines[2], sjis(u"  青空01                    青01         青    uni01_huni01_vbgm01"));
    EXPECT_EQ(lines[5], sjis(u"  青空球場01"));
    EXPECT_EQ(lines[8], sjis(u"  監督01           1  2  3  4  5  6  7  8  9"));
    EXPECT_EQ(
        lines[11], sjis(u"1 野手0101         右  捕  A B C D E S  A  B  C  D  E  S  -  A  1  51"));
    // Fielder rows begin with their row number and pitcher rows with "P ", both in column 0 ahead
    // of the name at column 2.
    EXPECT_EQ(lines[29], sjis(u"P 投手0101         右 先  141  A  B  C  D  E  S  9  200"));
}

// The headers spelled out byte by byte, not through headers::, so that a slip in a shared header
// text cannot pass unseen in both the writer and its test.
TEST(TeamWriter, HeaderLinesAreTheOlderLayoutsBytes)
{
    struct Case
    {
        std::size_t line; // 1-based, in the first block
        std::string bytes;
    };
    const Case cases[] = {
        // ";" and 68 hyphens
        {1, ";--------------------------------------------------------------------"},
        // "; チーム名                  略称         記    UNIFORM    BGM"
        {2,
            "; \x83\x60\x81\x5B\x83\x80\x96\xBC                  \x97\xAA\x8F\xCC         "
            "\x8B\x4C    UNIFORM    BGM"},
        // "; 球場"
        {5, "; \x8B\x85\x8F\xEA"},
        // "; 監督             タ 投 選 打 バ エ 盗 Ａ 抑"
        {8,
            "; \x8A\xC4\x93\xC2             \x83\x5E \x93\x8A \x91\x49 \x91\xC5 \x83\x6F \x83\x47 "
            "\x93\x90 \x82\x60 \x97\x7D"},
        // "; 野手             席 タ C 1 2 3 S O 肩 足 眼 実 ス 巧 長 信 対 指数"
        {11,
            "; \x96\xEC\x8E\xE8             \x90\xC8 \x83\x5E C 1 2 3 S O \x8C\xA8 \x91\xAB "
            "\x8A\xE1 \x8E\xC0 \x83\x58 \x8D\x49 \x92\xB7 \x90\x4D \x91\xCE \x8E\x77\x90\x94"},
        // "; 投手             投 タ 球速 切 制 安 球 技 ス  回 指数"
        {29,
            "; \x93\x8A\x8E\xE8             \x93\x8A \x83\x5E \x8B\x85\x91\xAC \x90\xD8 \x90\xA7 "
            "\x88\xC0 \x8B\x85 \x8B\x5A \x83\x58  \x89\xF1 \x8E\x77\x90\x94"},
    };
    // The size is asserted first because the cases index lines directly.
    const auto lines = splitLines(FormatOldTeamText(test::ValidTable()).bytes);
    ASSERT_EQ(lines.size(), 504u);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // The case's line is 1-based, so it is shifted by one to index the vector.
        EXPECT_EQ(lines[c.line - 1], c.bytes);
    }
}

// Known widths make the start columns predictable: two-byte katakana, one-byte "R" and "4", and a
// two-character innings value. Indexes are 0-based, so lines[8] is the manager row, lines[11] the
// first fielder, lines[29] the first pitcher and lines[2] the team line.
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
    const auto lines = splitLines(FormatOldTeamText(table).bytes);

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

// The team-name column ends at byte 28, counting the two leading spaces. So 13 two-byte characters
// fill it, 13 ASCII characters leave 28 - 2 - 13 = 13 spaces, two half-width katakana leave 24,
// and the single "?" for é leaves 25.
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
        const auto lines = splitLines(FormatOldTeamText(table).bytes);
        // Only the start of the line is compared, covering the name, its padding and the next
        // field.
        EXPECT_EQ(lines[2].substr(0, c.expectedStart.size()), c.expectedStart);
    }
}

// A value may overrun its column by at most 32,768 bytes. Findings carry the line from Origins,
// the team number as passed to team(), a 1-based record (Pitchers[2] is record 3), a 0-based
// column and the value's length as count.
TEST(TeamWriter, NamesTheValuesTheLayoutCannotHoldAndPrintsNothing)
{
    TeamTable table = test::ValidTable();
    table.Origins[4].ManagerLine = 177;
    table.Origins[6].PitcherLines[2] = 301;
    // The older format counts a column's padding in 16 bits: more than 32,768 bytes past it is
    // beyond the layout.
    table.team(5).Manager.Values[0] = std::u16string(17 + 32769, u'x');
    table.team(7).Pitchers[2].Values[3] = std::u16string(5 + 32769, u'9');
    // The stadium value produces no finding, which the count of two confirms. The findings come in
    // table order, team 5 before team 7.
    table.team(3).Stadium = std::u16string(40000, u'x'); // runs to the end of its line: no limit

    const OldTeamText text = FormatOldTeamText(table);
    EXPECT_TRUE(text.bytes.empty());
    ASSERT_EQ(text.overwide.items.size(), 2u);
    EXPECT_EQ(text.overwide.items[0],
        (Finding {.kind = FindingKind::ValueTooWide,
            .line = 177,
            .team = 5,
            .section = SectionId::Manager,
            .record = 1,
            .column = 0,
            .count = 17 + 32769}));
    EXPECT_EQ(text.overwide.items[1],
        (Finding {.kind = FindingKind::ValueTooWide,
            .line = 301,
            .team = 7,
            .section = SectionId::Pitchers,
            .record = 3,
            .column = 3,
            .count = 5 + 32769}));

    // Exactly 32,768 bytes over is the boundary and still fits, so the full 504 lines come back.
    table.team(5).Manager.Values[0] = std::u16string(17 + 32768, u'x');
    table.team(7).Pitchers[2].Values[3] = std::u16string(5 + 32768, u'9');
    const OldTeamText fits = FormatOldTeamText(table);
    EXPECT_TRUE(fits.overwide.empty());
    EXPECT_EQ(splitLines(fits.bytes).size(), 504u);
}

TEST(TeamWriter, ReplacesTheOutputFile)
{
    test::TempDir dir;
    // The old file is far longer than the output, so a write that failed to truncate would leave
    // trailing bytes and fail the comparison.
    test::WriteBytes(dir / "old.txt", std::string(100000, 'x'));
    const OldTeamWrite written = WriteOldTeamText(test::ValidTable(), dir / "old.txt");
    EXPECT_EQ(written.error, std::nullopt);
    EXPECT_TRUE(written.overwide.empty());
    EXPECT_EQ(test::ReadBytes(dir / "old.txt"), FormatOldTeamText(test::ValidTable()).bytes);
}

TEST(TeamWriter, AFailedWriteLeavesTheOutputAsItWas)
{
    test::TempDir dir;
    test::WriteBytes(dir / "out.txt", "kept");
    TeamTable table = test::ValidTable();
    // A success maps to FileFault::Other, so it can never match the faults expected below.
    const auto faultOf = [&](const std::filesystem::path &path) {
        const auto error = WriteOldTeamText(table, path).error;
        return error ? error->fault : FileFault::Other;
    };
    EXPECT_EQ(faultOf(dir / "missing" / "out.txt"), FileFault::Missing);
    // The missing folder is reported as Missing and is not created.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    // Giving the folder itself as the target reports Folder.
    EXPECT_EQ(faultOf(dir.path()), FileFault::Folder);

    // A value the layout cannot hold is named, and nothing is written.
    table.team(5).Manager.Values[0] = std::u16string(17 + 32769, u'x');
    // Overwide values are not a file error: error stays empty, one finding is returned and the
    // file keeps its old bytes.
    const OldTeamWrite written = WriteOldTeamText(table, dir / "out.txt");
    EXPECT_EQ(written.error, std::nullopt);
    EXPECT_EQ(written.overwide.items.size(), 1u);
    EXPECT_EQ(test::ReadBytes(dir / "out.txt"), "kept");
}

} // namespace
} // namespace didirade
