#include "core/team_reader.h"

#include "core/line_reader.h"
#include "core/team_check.h"
#include "core/team_rules.h"
#include "file_bytes.h"
#include "file_error_printer.h"
#include "team_headers.h"
#include "team_text_builder.h"
#include "temp_dir.h"
#include "text/cp932.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

namespace didirade {
namespace {

using test::Lines;
using test::ToFileBytes;
using test::ValidTeamBlock;
using test::ValidTeamFile;

const std::u16string kEndMarker(1, u'\0');

TeamTable readLines(const Lines &lines, std::string_view ending = "\r\n")
{
    TeamTable table;
    ReadTeamBytes(ToFileBytes(lines, ending), table);
    return table;
}

TEST(TeamReader, ReadsEveryFieldOfACompleteFile)
{
    const TeamTable table = readLines(ValidTeamFile());
    EXPECT_EQ(CheckTeamTable(table), CheckValid);

    const TeamData &team = table.team(3);
    EXPECT_EQ(team.TeamName, u"青空03");
    EXPECT_EQ(team.ShortName, u"青03");
    EXPECT_EQ(team.Mark, u"青");
    EXPECT_EQ(team.Stadium, u"青空球場03");
    EXPECT_EQ(team.Uniform[0], u"uni03_h");
    EXPECT_EQ(team.Uniform[1], u"uni03_v");
    EXPECT_EQ(team.Symbol, u"sym03");
    EXPECT_EQ(team.Bgm, u"bgm03");
    EXPECT_EQ(team.Manager.Values[0], u"監督03");
    EXPECT_EQ(team.Manager.Values[9], u"9");

    const auto &fielder = team.Fielders[4].Values;
    EXPECT_EQ(fielder[0], u"5");
    EXPECT_EQ(fielder[1], u"野手0305");
    EXPECT_EQ(fielder[16], u"-");
    EXPECT_EQ(fielder[17], u" A"); // one byte, widened to its column
    EXPECT_EQ(fielder[18], u" 1");
    EXPECT_EQ(fielder[19], u"55");

    const auto &pitcher = team.Pitchers[11].Values;
    EXPECT_EQ(pitcher[0], u"投手0312"); // token 2: the "P" before it is not kept
    EXPECT_EQ(pitcher[3], u"152");
    EXPECT_EQ(pitcher[10], u"9");
    EXPECT_EQ(pitcher[11], u"200"); // whatever the file's own index says

    // One comment line, then 42 lines a block.
    const TeamOrigin &origin = table.Origins[2];
    EXPECT_EQ(origin.SeparatorLine, 1 + 2 * 42 + 1);
    EXPECT_EQ(origin.TeamLine, origin.SeparatorLine + 2);
    EXPECT_EQ(origin.FielderLines[0], origin.SeparatorLine + 11);
    EXPECT_EQ(origin.PitcherLines[11], origin.SeparatorLine + 40);
}

TEST(TeamReader, LineEndingsMayBeMixed)
{
    Lines lines = ValidTeamFile();
    std::string bytes;
    const char *endings[] = {"\r\n", "\r", "\n"};
    for (std::size_t i = 0; i < lines.size(); ++i)
        bytes += ToFileBytes({lines[i]}, endings[i % 3]);
    TeamTable table;
    ReadTeamBytes(bytes, table);
    EXPECT_EQ(CheckTeamTable(table), CheckValid);
    EXPECT_EQ(table.team(12).Pitchers[11].Values[0], u"投手1212");
}

TEST(TeamReader, ACarriageReturnAfterALineFeedEndsAnEmptyLine)
{
    const Lines block = ValidTeamBlock(1);
    std::string bytes = ToFileBytes({block[0]}) + ToFileBytes({block[1]}, "\n") + "\r";
    bytes += ToFileBytes({block[2]});
    TeamTable table;
    ReadTeamBytes(bytes, table);
    EXPECT_EQ(table.team(1).TeamName, u"青空01");
    EXPECT_EQ(table.Origins[0].TeamLine, 4);
}

// As Notepad saves a file: no line ending after its last line, which is still read.
TEST(TeamReader, ReadsALastLineWithoutItsEnding)
{
    const Lines lines = ValidTeamFile();
    // Up to team 12's last pitcher, whose line ends the file.
    const Lines head(lines.begin(), lines.end() - 2);
    const std::string bytes = ToFileBytes(head) + ToFileBytes({lines[lines.size() - 2]}, "");
    TeamTable table;
    ReadTeamBytes(bytes, table);
    EXPECT_EQ(CheckTeamTable(table), CheckValid);
    EXPECT_EQ(table.team(12).Pitchers[11].Values[0], u"投手1212");
    EXPECT_EQ(table.Origins[11].PitcherLines[11], test::FileLine(12, test::kFirstPitcherLine + 11));
    EXPECT_EQ(table.Notes, readLines(ValidTeamFile()).Notes);

    const Lines block = ValidTeamBlock(1);
    TeamTable single;
    ReadTeamBytes(ToFileBytes({block[0], block[1]}) + ToFileBytes({block[2]}, ""), single);
    EXPECT_EQ(single.team(1).TeamName, u"青空01");
    EXPECT_EQ(single.Origins[0].TeamLine, 3);

    // A lead byte last of all pairs with a zero byte, which is no character.
    TeamTable lead;
    ReadTeamBytes(ToFileBytes({block[0], block[1]}) + "  AB\x82", lead);
    EXPECT_EQ(lead.team(1).TeamName, u"AB\u30FB");
}

// What editors and copies leave after the last line ending, and a header that would begin a
// section with nothing to read, leave the table as the file without them gives it.
TEST(TeamReader, PassesOverALastLineWithoutEndingThatHoldsNoData)
{
    const std::string teams = ToFileBytes(ValidTeamFile());
    const TeamTable expected = readLines(ValidTeamFile());
    struct Case
    {
        const char *name;
        std::string last;
    };
    const Case cases[] = {
        {"the fielder header", cp932::encode(headers::Fielders00())},
        {"the team header with blanks around it",
            cp932::encode(u"\t" + headers::TeamLine00() + u" ")},
        {"the UNIFORM header", cp932::encode(headers::UniformLine00())},
        {"the separator", cp932::encode(headers::Separator())},
        {"the old end-of-file mark", "\x1A"},
        {"two zero bytes", std::string(2, '\0')},
        {"blanks, 1A and zero bytes", std::string(" \x1A\0\t", 4)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TeamTable table;
        ReadTeamBytes(teams + c.last, table);
        // Zero bytes are noted as such, for a file that turns out to be no text at all.
        EXPECT_EQ(table.Notes.OtherFile.ZeroBytes, c.last.find('\0') != std::string::npos);
        table.Notes.OtherFile.ZeroBytes = false;
        EXPECT_TRUE(table == expected);
    }

    // A file still told UTF-8 by a header read before: its header last is passed over too.
    const Lines lines = ValidTeamFile();
    TeamTable utf8;
    ReadTeamBytes(ToFileBytes(lines, test::SavedAs::Utf8) + ToUtf8(headers::Manager()), utf8);
    EXPECT_EQ(utf8.Notes.Encoding, TextEncoding::Utf8);
    EXPECT_EQ(CheckTeamTable(utf8), CheckValid);
}

// Each case changes one line of the first block and says what team 1's name becomes; without
// its separator the first block is no team, so the second block becomes team 1.
TEST(TeamReader, RecognisesSeparatorsAndHeadersExactly)
{
    struct Case
    {
        const char *name;
        std::size_t line;
        std::u16string replacement;
        std::u16string teamName;
    };
    const std::u16string hyphens67 = u";" + std::u16string(67, u'-');
    const std::u16string hyphens69 = u";" + std::u16string(69, u'-');
    const Case cases[] = {
        {"separator with a trailing space", 0, headers::Separator() + u" ", u"青空02"},
        {"separator with 67 hyphens", 0, hyphens67, u"青空02"},
        {"separator with 69 hyphens", 0, hyphens69, u"青空02"},
        {"header with leading and trailing blanks", test::kTeamHeaderLine,
            u" \t\u3000" + headers::TeamLine00() + u"\u3000\t ", u"青空01"},
        {"header with one space more inside", test::kTeamHeaderLine,
            u"; チーム名                   略称         記    球場", u""},
        {"header with one space less inside", test::kTeamHeaderLine,
            u"; チーム名                 略称         記    球場", u""},
        {"older team header is ignored", test::kTeamHeaderLine, headers::TeamLineOld(), u""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines = ValidTeamFile();
        lines[1 + c.line] = c.replacement;
        const TeamTable table = readLines(lines);
        EXPECT_EQ(table.team(1).TeamName, c.teamName);
    }
}

TEST(TeamReader, ReadsTheOlderFielderAndPitcherHeadersAlike)
{
    Lines lines = ValidTeamFile();
    for (auto &line : lines) {
        if (line == headers::Fielders00())
            line = headers::FieldersOld();
        else if (line == headers::Pitchers00())
            line = u"\t" + headers::PitchersOld() + u"\u3000";
    }
    const TeamTable table = readLines(lines);
    EXPECT_EQ(CheckTeamTable(table), CheckValid);
    EXPECT_EQ(table.team(7).Fielders[15].Values[1], u"野手0716");
    EXPECT_EQ(table.team(7).Pitchers[11].Values[0], u"投手0712");
}

TEST(TeamReader, CountsBlocksBySeparators)
{
    Lines lines {headers::Separator()}; // an empty team 1
    Lines file = ValidTeamFile();
    lines.insert(lines.end(), file.begin(), file.end());
    const TeamTable table = readLines(lines);
    EXPECT_EQ(table.team(1).TeamName, u"");
    EXPECT_EQ(table.team(2).TeamName, u"青空01");
    EXPECT_EQ(table.team(12).TeamName, u"青空11"); // the 13th separator ends the reading
    EXPECT_EQ(CheckTeamTable(table), CheckInvalid);

    Lines eleven(file.begin(), file.end() - test::kBlockLineCount);
    const TeamTable short_ = readLines(eleven);
    EXPECT_EQ(short_.team(11).TeamName, u"青空11");
    EXPECT_EQ(short_.team(12).TeamName, u"");
    EXPECT_EQ(short_.Origins[11].SeparatorLine, 0);
}

TEST(TeamReader, SkipsUpToNinetyNineBlankLinesBeforeASingleLine)
{
    for (std::size_t blanks : {99u, 100u}) {
        SCOPED_TRACE(blanks);
        Lines lines = ValidTeamBlock(1);
        lines.insert(lines.begin() + test::kTeamDataLine, blanks, u" \t\u3000");
        const TeamTable table = readLines(lines);
        EXPECT_EQ(table.team(1).TeamName, blanks == 99 ? u"青空01" : u"");
    }
}

TEST(TeamReader, RecordSectionsReadAtMostOneHundredAndOneLines)
{
    struct Case
    {
        const char *name;
        std::size_t header;
        std::size_t blanks;
        bool firstRecordRead;
    };
    const Case cases[] = {
        {"fielders after 100 blank lines", test::kFielderHeaderLine, 100, true},
        {"fielders after 101 blank lines", test::kFielderHeaderLine, 101, false},
        {"pitchers after 100 blank lines", test::kPitcherHeaderLine, 100, true},
        {"pitchers after 101 blank lines", test::kPitcherHeaderLine, 101, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines = ValidTeamBlock(1);
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(c.header + 1), c.blanks, u"\t");
        const TeamTable table = readLines(lines);
        const std::u16string &first = c.header == test::kFielderHeaderLine
            ? table.team(1).Fielders[0].Values[1]
            : table.team(1).Pitchers[0].Values[0];
        EXPECT_EQ(!first.empty(), c.firstRecordRead);
    }
}

TEST(TeamReader, SectionsTakeAnyNonBlankLineWithinTheirBudget)
{
    Lines lines = ValidTeamFile();
    // Team 1 loses its 16th fielder: the pitcher header becomes fielder 16, and the pitcher
    // lines are not read as pitchers.
    lines.erase(lines.begin() + 1 + test::kFirstFielderLine + 15);
    const TeamTable table = readLines(lines);
    EXPECT_EQ(table.team(1).Fielders[15].Values[0], u";");
    EXPECT_EQ(table.team(1).Fielders[15].Values[1], u"投手");
    EXPECT_EQ(table.team(1).Pitchers[0].Values[0], u"");
    EXPECT_EQ(table.team(2).TeamName, u"青空02");

    Lines pitchers = ValidTeamFile();
    // Team 1 with 11 pitchers takes team 2's separator as pitcher 12, then team 2's lines.
    pitchers.erase(pitchers.begin() + 1 + test::kFirstPitcherLine + 11);
    const TeamTable shifted = readLines(pitchers);
    EXPECT_EQ(shifted.team(1).TeamName, u"青空02");
    EXPECT_EQ(shifted.team(1).Pitchers[11].Values[0], u"投手0212");
    EXPECT_EQ(shifted.team(2).TeamName, u"青空03");
}

TEST(TeamReader, AHeaderOnTheLastLineStoresTheEndMarker)
{
    Lines lines = ValidTeamBlock(1);
    lines.resize(test::kFielderHeaderLine + 1);
    const TeamTable table = readLines(lines);
    for (const auto &fielder : table.team(1).Fielders) {
        EXPECT_EQ(fielder.Values[0], kEndMarker);
        EXPECT_EQ(fielder.Values[1], u"");
    }
    EXPECT_EQ(table.Origins[0].FielderLines[0], 0);

    lines = ValidTeamBlock(1);
    lines.resize(test::kPitcherHeaderLine + 1);
    const TeamTable pitchers = readLines(lines);
    EXPECT_EQ(pitchers.team(1).Pitchers[0].Values[0], u""); // token 2 of the end marker
    EXPECT_EQ(pitchers.team(1).Pitchers[0].Values[11], u"200");
}

TEST(TeamReader, WidensOneByteValuesOfTheTwoNarrowColumns)
{
    struct Case
    {
        const char *name;
        std::u16string value, stored;
    };
    const Case cases[] = {
        {"ASCII letter", u"A", u" A"},
        {"half-width katakana", u"\uFF71", u" \uFF71"},
        {"two-byte character", u"ア", u"ア"},
        {"three bytes", u"ABC", u"ABC"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines = ValidTeamBlock(1);
        lines[test::kFirstFielderLine]
            = u"1 野手 右 捕 A B C D E S A B C D E S - " + c.value + u" " + c.value + u" 50";
        const TeamTable table = readLines(lines);
        EXPECT_EQ(table.team(1).Fielders[0].Values[17], c.stored);
        EXPECT_EQ(table.team(1).Fielders[0].Values[18], c.stored);
    }
    Lines shortLine = ValidTeamBlock(1);
    shortLine[test::kFirstFielderLine] = u"1 野手 右 捕 A B C D E S A B C D E S -";
    EXPECT_EQ(readLines(shortLine).team(1).Fielders[0].Values[17], u"");
}

TEST(TeamReader, TokensSplitAtIdeographicSpacesAndExtraTokensAreIgnored)
{
    Lines lines = ValidTeamBlock(1);
    lines[test::kFirstPitcherLine] = u"P 投手 右 先 150 A B C D E S 9 180 extra";
    lines[test::kManagerDataLine] = u"  山田\u3000太郎 1 2 3 4 5 6 7 8 9";
    const TeamTable table = readLines(lines);
    EXPECT_EQ(table.team(1).Pitchers[0].Values[10], u"9");
    EXPECT_EQ(table.team(1).Pitchers[0].Values[11], u"200");
    EXPECT_EQ(table.team(1).Manager.Values[0], u"山田");
    EXPECT_EQ(table.team(1).Manager.Values[1], u"太郎");
    EXPECT_EQ(table.team(1).Manager.Values[9], u"8");
}

TEST(TeamReader, DecodesBytesTheWayTheFileHoldsThem)
{
    const std::string head = ToFileBytes({headers::Separator(), headers::TeamLine00()});
    struct Case
    {
        const char *name;
        std::string dataLine;
        std::u16string teamName;
    };
    const Case cases[] = {
        {"lead byte paired with the line's CR", "  AB\x82\r\n", u"AB\u30FB"},
        {"lead byte paired with a lone LF", "  AB\x82\n", u"AB\u30FB"},
        {"byte 80 leads a pair", "  \x80\x41Z\r\n", u"\u30FBZ"},
        {"half-width katakana", "  \xB1\xB2\r\n", u"\uFF71\uFF72"},
        {"stray single bytes", "  \xA0\xFD\r\n", u"\uF8F0\uF8F1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TeamTable table;
        ReadTeamBytes(head + c.dataLine + "  next\r\n", table);
        EXPECT_EQ(table.team(1).TeamName, c.teamName);
    }

    // A line of one NUL byte reads as the end marker: the reading ends there.
    Lines lines = ValidTeamFile();
    std::string bytes
        = ToFileBytes(Lines(lines.begin(), lines.begin() + 1 + test::kBlockLineCount));
    bytes += std::string("\0\r\n", 3);
    bytes += ToFileBytes(Lines(lines.begin() + 1 + test::kBlockLineCount, lines.end()));
    TeamTable table;
    ReadTeamBytes(bytes, table);
    EXPECT_EQ(table.team(1).TeamName, u"青空01");
    EXPECT_EQ(table.team(2).TeamName, u"");
}

// What today's editors save reads into the very table its code page 932 form gives: UTF-8 and
// UTF-16, with a byte order mark or without. Only the encoding noted differs.
TEST(TeamReader, ReadsWhatTodaysEditorsSaveAsItsCodePage932Form)
{
    Lines lines = ValidTeamFile();
    // The characters other converters give for 81 60, 81 7C and 5C.
    lines[test::FileIndex(2, test::kTeamDataLine)] = u"  青\u301C空 青\u2212 \u00A5 青空球場02";
    Lines cp932Lines = lines;
    cp932Lines[test::FileIndex(2, test::kTeamDataLine)] = u"  青\uFF5E空 青\uFF0D \\ 青空球場02";
    TeamTable expected;
    ReadTeamBytes(ToFileBytes(cp932Lines), expected);
    ASSERT_EQ(CheckTeamTable(expected), CheckValid);
    struct Case
    {
        const char *name;
        test::SavedAs savedAs;
        TextEncoding encoding;
    };
    const Case cases[] = {
        {"UTF-8", test::SavedAs::Utf8, TextEncoding::Utf8},
        {"UTF-8 with a byte order mark", test::SavedAs::Utf8WithBom, TextEncoding::Utf8WithBom},
        {"UTF-16 little-endian", test::SavedAs::Utf16LittleEndian, TextEncoding::Utf16LittleEndian},
        {"UTF-16 big-endian", test::SavedAs::Utf16BigEndian, TextEncoding::Utf16BigEndian},
        {"UTF-16 little-endian without a mark", test::SavedAs::Utf16LittleEndianWithoutMark,
            TextEncoding::Utf16LittleEndian},
        {"UTF-16 big-endian without a mark", test::SavedAs::Utf16BigEndianWithoutMark,
            TextEncoding::Utf16BigEndian},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TeamTable table;
        ReadTeamBytes(ToFileBytes(lines, c.savedAs), table);
        EXPECT_EQ(table.Notes.Encoding, c.encoding);
        table.Notes.Encoding = TextEncoding::Cp932;
        EXPECT_TRUE(table == expected);
    }
}

// The first Japanese header decides; until then lines read as code page 932, and the one line
// that can have been kept by then, the UNIFORM line, is read again.
TEST(TeamReader, TheFirstJapaneseHeaderTellsTheEncoding)
{
    const std::string uniformFirst
        = ToFileBytes({headers::Separator(), headers::UniformLine00(), u"  ユニ_h ユニ_v 記号 曲",
                          u"", headers::TeamLine00(), u"  青空 青 青 球場"},
            test::SavedAs::Utf8);
    TeamTable table;
    ReadTeamBytes(uniformFirst, table);
    EXPECT_EQ(table.Notes.Encoding, TextEncoding::Utf8);
    EXPECT_EQ(table.team(1).Uniform[0], u"ユニ_h");
    EXPECT_EQ(table.team(1).Symbol, u"記号");
    EXPECT_EQ(table.team(1).Bgm, u"曲");
    EXPECT_EQ(table.team(1).TeamName, u"青空");

    // Only the last UNIFORM line read before then counts, as it would have in code page 932.
    const std::string twice
        = ToFileBytes({headers::Separator(), headers::UniformLine00(), u"  ユニ_h ユニ_v 記号 曲",
                          headers::UniformLine00(), u"  uni_h uni_v sym bgm", headers::TeamLine00(),
                          u"  青空 青 青 球場"},
            test::SavedAs::Utf8);
    TeamTable last;
    ReadTeamBytes(twice, last);
    EXPECT_EQ(last.team(1).Uniform[0], u"uni_h");

    // A Japanese header that a section takes as its data line tells it too.
    const std::string taken = ToFileBytes({headers::Separator(), headers::UniformLine00(),
                                              headers::TeamLine00(), u"  青空 青 青 球場"},
        test::SavedAs::Utf8);
    TeamTable header;
    ReadTeamBytes(taken, header);
    EXPECT_EQ(header.Notes.Encoding, TextEncoding::Utf8);
    ASSERT_EQ(header.Notes.TakenLines.size(), 1u);
    EXPECT_EQ(header.Notes.TakenLines[0].Header, HeaderKind::TeamLine00);

    // A code page 932 file stays one, whatever UTF-8 bytes come after its first header.
    const std::string later = ToFileBytes({headers::Separator(), headers::TeamLine00(), u"  青"})
        + ToFileBytes({headers::Manager(), u"  監督 1 2 3 4 5 6 7 8 9"}, test::SavedAs::Utf8);
    TeamTable cp932;
    ReadTeamBytes(later, cp932);
    EXPECT_EQ(cp932.Notes.Encoding, TextEncoding::Cp932);
    EXPECT_EQ(cp932.team(1).TeamName, u"青");
    EXPECT_EQ(cp932.team(1).Manager.Values[0], u"");

    // Without any Japanese header nothing tells, and code page 932 it is.
    TeamTable none;
    ReadTeamBytes(ToFileBytes({headers::Separator(), headers::UniformLine00(), u"  ユニ"},
                      test::SavedAs::Utf8),
        none);
    EXPECT_EQ(none.Notes.Encoding, TextEncoding::Cp932);
}

// A UTF-8 block opening with its UNIFORM section, whose row a line of U+3000 stands above, and
// `count` comment lines of 1001 bytes before the team header tells the encoding.
std::string headerAfterFiller(std::size_t count)
{
    Lines lines {
        headers::Separator(), headers::UniformLine00(), u"\u3000", u"  ユニ_h ユニ_v 記号 曲"};
    lines.insert(lines.end(), count, u";" + std::u16string(999, u'x'));
    lines.insert(lines.end(), {headers::TeamLine00(), u"  青空 青 青 球場"});
    return ToFileBytes(lines, test::SavedAs::Utf8);
}

// A line read before the first Japanese header is judged blank or not in the encoding that
// header shows, found ahead: a UTF-8 line of an ideographic space alone is blank, though its
// bytes are no blank in code page 932.
TEST(TeamReader, JudgesLinesBeforeTheFirstJapaneseHeaderInTheFilesEncoding)
{
    Lines lines = ValidTeamFile();
    // Team 1's block opens with its UNIFORM section, a line of U+3000 below the header.
    const auto block = lines.begin() + 1;
    std::rotate(block + test::kTeamHeaderLine, block + test::kUniformDataLine - 1,
        block + test::kUniformDataLine + 1);
    lines.insert(block + test::kTeamHeaderLine + 1, u"\u3000");
    TeamTable expected;
    ReadTeamBytes(ToFileBytes(lines), expected);
    ASSERT_EQ(CheckTeamTable(expected), CheckValid);
    ASSERT_EQ(expected.team(1).Uniform[0], u"uni01_h");

    TeamTable utf8;
    ReadTeamBytes(ToFileBytes(lines, test::SavedAs::Utf8), utf8);
    EXPECT_EQ(utf8.Notes.Encoding, TextEncoding::Utf8);
    utf8.Notes.Encoding = TextEncoding::Cp932;
    EXPECT_TRUE(utf8 == expected);

    // The header is looked for as far as 128 KiB from the line: 130 lines of 1002 bytes between
    // still let its line end within, 131 do not. Further than that, the line is judged in code
    // page 932 as it always was, and taken as the UNIFORM row.
    TeamTable edge;
    ReadTeamBytes(headerAfterFiller(130), edge);
    EXPECT_EQ(edge.team(1).Uniform[0], u"ユニ_h");
    EXPECT_EQ(edge.Origins[0].UniformLine, 4);
    TeamTable beyond;
    ReadTeamBytes(headerAfterFiller(131), beyond);
    EXPECT_EQ(beyond.Notes.Encoding, TextEncoding::Utf8);
    EXPECT_EQ(beyond.Origins[0].UniformLine, 3);

    // Where the header comes further ahead than that, the UNIFORM line read before it is read
    // again as UTF-8.
    Lines far {headers::Separator(), headers::UniformLine00(), u"  ユニ_h ユニ_v 記号 曲"};
    far.insert(far.end(), 140, u";" + std::u16string(1000, u'x'));
    far.insert(far.end(), {headers::TeamLine00(), u"  青空 青 青 球場"});
    TeamTable late;
    ReadTeamBytes(ToFileBytes(far, test::SavedAs::Utf8), late);
    EXPECT_EQ(late.Notes.Encoding, TextEncoding::Utf8);
    EXPECT_EQ(late.team(1).Uniform[0], u"ユニ_h");
    EXPECT_EQ(late.team(1).Bgm, u"曲");
}

// What the writer writes reads back as it was, but for U+0080: its one byte, 80, is read as the
// first of two.
TEST(TeamReader, ReadsBackEveryCharacterOfCodePage932ButU0080)
{
    for (std::uint32_t c = 0; c <= 0xFFFF; ++c) {
        const auto unit = static_cast<char16_t>(c);
        ASSERT_EQ(detail::ReadsBack(unit), cp932::canEncode(unit) && c != 0x80) << std::hex << c;
    }
}

TEST(TeamReader, SaysWhyAFileCannotBeReadAndCreatesNothing)
{
    test::TempDir dir;
    TeamTable table;
    const auto missing = ReadTeamText(dir / "missing.txt", table);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->fault, FileFault::Missing);
    EXPECT_EQ(missing->path, dir / "missing.txt");
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.txt"));
    EXPECT_EQ(CheckTeamTable(table), CheckInvalid);

    const auto folder = ReadTeamText(dir.path(), table);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->fault, FileFault::Folder);

    test::WriteBytes(dir / "teams.txt", ToFileBytes(ValidTeamFile()));
    EXPECT_EQ(ReadTeamText(dir / "teams.txt", table), std::nullopt);
    EXPECT_EQ(CheckTeamTable(table), CheckValid);
}

// A comment line of ";" and `length` more bytes, with its CR LF.
std::string commentLine(std::size_t length)
{
    std::string line = ";";
    line.append(length, 'x');
    line += "\r\n";
    return line;
}

// The reader takes its input in chunks of 64 KiB; lines, line endings and double-byte characters
// that straddle two chunks read as if the file came whole.
TEST(TeamReader, ReadsAcrossChunkBoundaries)
{
    const std::string teams = ToFileBytes(ValidTeamFile());
    const std::size_t nameAt = teams.find(cp932::encode(u"青空01"));
    ASSERT_NE(nameAt, std::string::npos);
    struct Case
    {
        const char *name;
        std::string before; // lines before the file's own
        std::int32_t separatorLine;
    };
    const Case cases[] = {
        {"CR last of the first chunk, LF first of the next", commentLine(65535 - 1), 3},
        {"a line of exactly 65536 bytes, its CR LF after the boundary", commentLine(65536 - 1), 3},
        {"the team name's lead byte last of the first chunk", commentLine(65535 - 2 - 1 - nameAt),
            3},
        {"a line of exactly 65536 bytes across the boundary",
            commentLine(1) + commentLine(65536 - 1), 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TeamTable table;
        ReadTeamBytes(c.before + teams, table);
        EXPECT_EQ(CheckTeamTable(table), CheckValid);
        EXPECT_EQ(table.Notes.OverlongLine, 0);
        EXPECT_EQ(table.team(1).TeamName, u"青空01");
        EXPECT_EQ(table.Origins[0].SeparatorLine, c.separatorLine);
        EXPECT_EQ(table.team(12).Pitchers[11].Values[0], u"投手1212");
    }
}

// Whatever pieces the bytes come in, from one byte at a time on, the table is the same.
TEST(TeamReader, ReadsTheSameWhateverPiecesTheBytesComeIn)
{
    const Lines block = ValidTeamBlock(1);
    std::string mixed;
    const char *endings[] = {"\r\n", "\r", "\n"};
    const Lines lines = ValidTeamFile();
    for (std::size_t i = 0; i < lines.size(); ++i)
        mixed += ToFileBytes({lines[i]}, endings[i % 3]);
    struct Case
    {
        const char *name;
        std::string bytes;
    };
    const Case cases[] = {
        {"complete file", ToFileBytes(ValidTeamFile())},
        {"mixed line endings", mixed},
        // A lead byte last on the line pairs with the line's ending byte.
        {"lead byte before CR LF", ToFileBytes({block[0], block[1]}) + "  \x90\xC2\x81\r\n"},
        {"a line over 65536 bytes", ToFileBytes({block[0]}) + std::string(70000, 'x') + "\n"},
        {"bytes after the last ending", ToFileBytes(ValidTeamFile()) + std::string(70000, 'x')},
        {"a lead byte last of all",
            ToFileBytes({block[0], block[1]}) + std::string(700, ' ') + "AB\x82"},
        // A surrogate pair split between pieces, and an odd byte at the end.
        {"UTF-16 with a character outside the basic plane",
            ToFileBytes({block[0], block[1], u"  \U0001F642\u4E0D"}, test::SavedAs::Utf16BigEndian)
                + "\x01"},
        {"UTF-8 found by its header", ToFileBytes(ValidTeamFile(), test::SavedAs::Utf8)},
        {"UTF-8 found by a header ahead", headerAfterFiller(0)},
        // The header's line ends just within what is looked at ahead, and just beyond.
        {"a header ahead at the edge", headerAfterFiller(130)},
        {"a header ahead past the edge", headerAfterFiller(131)},
    };
    std::mt19937 random(7);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TeamTable whole;
        ReadTeamBytes(c.bytes, whole);
        for (const std::size_t largest : {std::size_t {1}, std::size_t {2}, std::size_t {17}}) {
            SCOPED_TRACE(largest);
            std::string_view rest = c.bytes;
            TeamTable pieces;
            detail::ReadTeamChunks(
                [&](std::span<char> buffer) {
                    const std::size_t size = std::min({rest.size(), buffer.size(),
                        std::uniform_int_distribution<std::size_t>(1, largest)(random)});
                    std::copy_n(rest.data(), size, buffer.data());
                    rest.remove_prefix(size);
                    return size;
                },
                pieces);
            EXPECT_TRUE(pieces == whole);
        }
    }
}

// The bytes with `line` inserted after their first `count` lines.
std::string insertLine(const std::string &bytes, int count, const std::string &line)
{
    std::size_t at = 0;
    for (int i = 0; i < count; ++i)
        at = bytes.find("\r\n", at) + 2;
    return bytes.substr(0, at) + line + "\r\n" + bytes.substr(at);
}

TEST(TeamReader, StopsAtALineLongerThanAnyTeamLine)
{
    const std::string teams = ToFileBytes(ValidTeamFile());
    struct Case
    {
        const char *name;
        std::string bytes;
        std::int32_t overlongLine;
    };
    const std::string tooLong(65537, 'x');
    const Case cases[] = {
        {"a long comment before the teams", ";" + tooLong + "\r\n" + teams, 1},
        {"a long line at the end", teams + tooLong + "\n", 506},
        // That many bytes after the last line ending are no line, and are not read to their end.
        {"long bytes at the end without an ending", teams + tooLong, 506},
        {"a long line inside a team", insertLine(teams, 4, tooLong), 5},
        {"65536 bytes and a line ending are still a line", std::string(65536, ';') + "\n" + teams,
            0},
        {"after the twelfth block nothing more is read",
            teams + ToFileBytes({headers::Separator()}) + tooLong, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TeamTable table;
        ReadTeamBytes(c.bytes, table);
        EXPECT_EQ(table.Notes.OverlongLine, c.overlongLine);
        EXPECT_EQ(CheckTeamTable(table), c.overlongLine == 0 ? CheckValid : CheckInvalid);
    }
}

#ifndef _WIN32
// Resource limits, pipes and child processes as POSIX has them.
TEST(TeamReader, StopsReadingAtTheThirteenthSeparator)
{
    // The writer keeps its end open after the thirteenth separator: a reader that went on to the
    // end would wait for it.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string bytes = ToFileBytes(ValidTeamFile()) + ToFileBytes({headers::Separator()});
    std::atomic<bool> readerDone {false};
    std::thread writer([&] {
        [[maybe_unused]] const ssize_t written = ::write(ends[1], bytes.data(), bytes.size());
        for (int i = 0; i < 1000 && !readerDone; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ::close(ends[1]);
    });
    TeamTable table;
    const auto error = ReadTeamText("/dev/fd/" + std::to_string(ends[0]), table);
    const bool endedBeforeTheWriter = !readerDone.exchange(true);
    writer.join();
    ::close(ends[0]);
    EXPECT_EQ(error, std::nullopt);
    EXPECT_EQ(CheckTeamTable(table), CheckValid);
    EXPECT_TRUE(endedBeforeTheWriter);
}
#endif

} // namespace
} // namespace didirade
