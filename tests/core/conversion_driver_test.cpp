/*
 * Tests ConvertTeamText and CheckTeamText directly, inside the test process. Each test writes an
 * input into a fresh temporary folder and converts it into a neighbouring output. It then compares
 * the outcome, file error, problems, notices and written bytes with what FormatOldTeamText gives
 * for the expected table. One fixture holds the options and a TeamTable that every conversion in a
 * test reuses, so tests can show that nothing of an earlier run counts in the next. Failures must
 * leave an existing output untouched, shown by writing "keep me" first; the standard-stream test
 * forks and is built on POSIX only.
 */
#include "core/conversion_driver.h"

#ifndef _WIN32
#include "child_process.h"
#endif
#include "core/team_writer.h"
#include "file_bytes.h"
#include "finding_printer.h"
#include "team_text_builder.h"
#include "temp_dir.h"
#include "text/cp932.h"
#include "text/utf8.h"

#include <gtest/gtest.h>
#include <ostream>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace didirade {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// Each test gets its own folder, and the constructor writes the valid team file as input, so every
// test starts from a file that converts.
class ConversionDriver : public ::testing::Test
{
protected:
    ConversionDriver() { WriteBytes(input, test::ToFileBytes(test::ValidTeamFile())); }

    // Uses the fixture's current options and table, so a test sets options before calling and
    // reads table afterwards.
    ConversionResult convert(const std::filesystem::path &in, const std::filesystem::path &out)
    {
        return ConvertTeamText(in, out, options, table);
    }

    test::TempDir dir;
    std::filesystem::path input = dir / "teams00.txt";
    std::filesystem::path output = dir / "teams.txt";
    ConversionOptions options;
    // Filled by each conversion and kept between calls within one test.
    TeamTable table;
};

TEST_F(ConversionDriver, ConvertsAndSaysSo)
{
    const ConversionResult result = convert(input, output);
    EXPECT_EQ(result.outcome, ConversionOutcome::Done);
    EXPECT_EQ(result.error, std::nullopt);
    EXPECT_TRUE(result.problems.empty());
    EXPECT_EQ(ReadBytes(output), FormatOldTeamText(test::ValidTable()).bytes)
        << "UNIFORM entries as read";
}

TEST_F(ConversionDriver, AppliesTheRulesItIsGiven)
{
    struct Case
    {
        const char *name;
        ConversionOptions options;
        std::u16string uniform1, uniform2;
    };
    // uni01_h and uni01_v are the values as read; with both rules on the result equals cut alone,
    // so cutting is applied after converting.
    const Case cases[] = {
        {"both rules off", {false, false}, u"uni01_h", u"uni01_v"},
        {"convert only", {true, false}, u"uni011", u"uni012"},
        {"cut only", {false, true}, u"uni", u"uni"},
        {"both rules, cut after convert", {true, true}, u"uni", u"uni"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        options = c.options;
        EXPECT_EQ(convert(input, output).outcome, ConversionOutcome::Done);
        EXPECT_EQ(table.team(1).Uniform[0], c.uniform1);
        EXPECT_EQ(table.team(1).Uniform[1], c.uniform2);
        // The file must match the formatting of the table this conversion left, so the written
        // bytes and the table agree for every pair of options.
        EXPECT_EQ(ReadBytes(output), FormatOldTeamText(table).bytes);
    }
}

TEST_F(ConversionDriver, RefusesAnInvalidInputAndLeavesTheOutputAlone)
{
    WriteBytes(output, "keep me");
    struct Case
    {
        const char *name;
        std::string bytes;
    };
    test::Lines eleven = test::ValidTeamFile();
    eleven.resize(eleven.size() - test::kBlockLineCount);
    // Every line holding sym is replaced by one with only the two uniform values, so no line of
    // the file carries a symbol.
    test::Lines noSymbol = test::ValidTeamFile();
    for (auto &line : noSymbol) {
        if (line.find(u"sym") != std::u16string::npos)
            line = u"  uni_h uni_v";
    }
    const Case cases[] = {
        {"eleven blocks", test::ToFileBytes(eleven)},
        {"no symbol anywhere", test::ToFileBytes(noSymbol)},
        {"not a team file", "hello\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(input, c.bytes);
        const ConversionResult result = convert(input, output);
        EXPECT_EQ(result.outcome, ConversionOutcome::InvalidInput);
        EXPECT_EQ(result.error, std::nullopt);
        EXPECT_FALSE(result.problems.empty()) << "the problems go with the refusal";
        // Checked after each case, so the output must survive all three refusals.
        EXPECT_EQ(ReadBytes(output), "keep me");
        // The check alone refuses the same inputs.
        EXPECT_EQ(CheckTeamText(input, table).outcome, ConversionOutcome::InvalidInput);
    }
}

TEST_F(ConversionDriver, AMissingInputIsInvalidAndNotCreated)
{
    // A missing input counts as invalid input, not as an output failure, and neither file is
    // created.
    EXPECT_EQ(convert(dir / "nowhere.txt", output).outcome, ConversionOutcome::InvalidInput);
    EXPECT_FALSE(std::filesystem::exists(dir / "nowhere.txt"));
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(ConversionDriver, NothingOfAnEarlierConversionCountsInTheNext)
{
    ASSERT_EQ(convert(input, output).outcome, ConversionOutcome::Done);
    test::Lines noManager = test::ValidTeamFile();
    // One line before the blocks plus two whole blocks gives team 3's first line; the erase runs
    // from its manager header line through its manager data line inclusive.
    const std::size_t team3 = 1 + 2 * test::kBlockLineCount;
    noManager.erase(
        noManager.begin() + static_cast<std::ptrdiff_t>(team3 + test::kManagerHeaderLine),
        noManager.begin() + static_cast<std::ptrdiff_t>(team3 + test::kManagerDataLine + 1));
    WriteBytes(input, test::ToFileBytes(noManager));
    EXPECT_EQ(convert(input, dir / "second.txt").outcome, ConversionOutcome::InvalidInput);
    // The failed read leaves team 3's manager empty, not the value the first conversion put in the
    // same table.
    EXPECT_EQ(table.team(3).Manager.Values[0], u"");
    EXPECT_FALSE(std::filesystem::exists(dir / "second.txt"));
}

TEST_F(ConversionDriver, FailuresSayWhichFileAndWhy)
{
    std::filesystem::create_directory(dir / "folder");
    struct Case
    {
        const char *name;
        std::filesystem::path in, out;
        ConversionOutcome outcome;
        FileAccess access;
        FileFault fault;
        std::filesystem::path path;
    };
    const Case cases[] = {
        {"missing input", dir / "nowhere.txt", output, ConversionOutcome::InvalidInput,
            FileAccess::Read, FileFault::Missing, dir / "nowhere.txt"},
        {"a folder as input", dir / "folder", output, ConversionOutcome::InvalidInput,
            FileAccess::Read, FileFault::Folder, dir / "folder"},
        {"output in a missing folder", input, dir / "none" / "out.txt",
            ConversionOutcome::OutputFailed, FileAccess::Write, FileFault::Missing,
            dir / "none" / "out.txt"},
        {"a folder as output", input, dir / "folder", ConversionOutcome::OutputFailed,
            FileAccess::Write, FileFault::Folder, dir / "folder"},
    };
    // Checked only after all four cases: none of them, including the two whose output is another
    // path, may touch it.
    WriteBytes(output, "keep me");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ConversionResult result = ConvertTeamText(c.in, c.out, options, table);
        EXPECT_EQ(result.outcome, c.outcome);
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->access, c.access);
        EXPECT_EQ(result.error->fault, c.fault);
        // For an output in a missing folder, the path named is the output file itself, not the
        // missing folder.
        EXPECT_EQ(result.error->path, c.path);
        EXPECT_TRUE(result.problems.empty());
    }
    EXPECT_EQ(ReadBytes(output), "keep me");
}

TEST_F(ConversionDriver, AValueTooLongForTheOlderLayoutIsNamedAtItsInputLine)
{
    test::Lines lines = test::ValidTeamFile();
    // The team name's column is 26 bytes; past 32,768 more the layout cannot pad it.
    lines[test::FileIndex(2, test::kTeamDataLine)].replace(2, 6, std::u16string(32795, u'x'));
    WriteBytes(input, test::ToFileBytes(lines));
    WriteBytes(output, "keep me");
    // The count 32795 is 26 + 32768 + 1, the first length whose padding would fall below -32768.
    const std::vector<Finding> named {{.kind = FindingKind::ValueTooWide,
        .line = 46,
        .team = 2,
        .section = SectionId::TeamLine,
        .record = 1,
        .column = 0,
        .count = 32795}};

    // The check needs only the input, so it reports the same finding before any output is tried.
    const ConversionResult checked = CheckTeamText(input, table);
    EXPECT_EQ(checked.outcome, ConversionOutcome::InvalidInput) << "the check says beforehand";
    EXPECT_EQ(checked.problems.items, named);
    EXPECT_EQ(checked.problems.moreCount, 0u);

    const ConversionResult converted = convert(input, output);
    EXPECT_EQ(converted.outcome, ConversionOutcome::OutputFailed) << "a writer's failure still";
    EXPECT_EQ(converted.error, std::nullopt) << "not the output file's fault";
    EXPECT_EQ(converted.problems.items, named);
    EXPECT_EQ(converted.problems.moreCount, 0u);
    EXPECT_EQ(ReadBytes(output), "keep me");

    // One byte less fits: the padding runs to -32,768 and no further.
    lines[test::FileIndex(2, test::kTeamDataLine)].replace(2, 32795, std::u16string(32794, u'x'));
    WriteBytes(input, test::ToFileBytes(lines));
    EXPECT_EQ(CheckTeamText(input, table).outcome, ConversionOutcome::Done);
    EXPECT_EQ(convert(input, output).outcome, ConversionOutcome::Done);
}

TEST_F(ConversionDriver, ConvertsWhatTodaysEditorsSaveToTheSameBytes)
{
    // Every saved encoding must convert to these same CP932 bytes.
    const std::string cp932 = FormatOldTeamText(test::ValidTable()).bytes;
    struct Case
    {
        const char *name;
        test::SavedAs savedAs;
        TextEncoding readAs; ///< what the one notice says
    };
    const Case cases[] = {
        {"UTF-8", test::SavedAs::Utf8, TextEncoding::Utf8},
        {"UTF-8 with a byte order mark", test::SavedAs::Utf8WithBom, TextEncoding::Utf8WithBom},
        {"UTF-16 little-endian", test::SavedAs::Utf16LittleEndian, TextEncoding::Utf16LittleEndian},
        {"UTF-16 big-endian", test::SavedAs::Utf16BigEndian, TextEncoding::Utf16BigEndian},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(input, test::ToFileBytes(test::ValidTeamFile(), c.savedAs));
        // Removed before each case, so a case cannot pass on the file an earlier one wrote.
        std::filesystem::remove(output);
        const ConversionResult result = convert(input, output);
        EXPECT_EQ(result.outcome, ConversionOutcome::Done);
        // Exactly one notice, naming the encoding the file was read as.
        const Finding notice {.kind = FindingKind::Encoding, .encoding = c.readAs};
        EXPECT_EQ(result.notices.items, std::vector<Finding> {notice});
        EXPECT_EQ(result.notices.moreCount, 0u);
        EXPECT_TRUE(ReadBytes(output) == cp932);
    }
}

TEST_F(ConversionDriver, TheSampleSavedAsUtf8ConvertsToTheReviewedGoldenFile)
{
    // Decoded by the code page 932 tables, which a test holds against the platform's converter.
    const std::string utf8 = ToUtf8(cp932::decode(ReadBytes(test::ExampleFile("sample-00.txt"))));
    ASSERT_EQ(utf8.find('\0'), std::string::npos);
    // The same text plain and after the three-byte UTF-8 byte order mark; both must give the
    // golden bytes.
    for (const std::string &bytes : {utf8, "\xEF\xBB\xBF" + utf8}) {
        WriteBytes(input, bytes);
        EXPECT_EQ(convert(input, output).outcome, ConversionOutcome::Done);
        EXPECT_TRUE(ReadBytes(output) == ReadBytes(test::DataFile("sample-old.txt")));
    }
}

TEST_F(ConversionDriver, WritesNothingForACharacterTheOlderEditionCannotHold)
{
    test::Lines lines = test::ValidTeamFile();
    // Inserts, at offset 4 of team 1's data line, a character the older edition cannot hold.
    lines[test::FileIndex(1, test::kTeamDataLine)].replace(4, 0, u"\U0001F642");
    WriteBytes(input, test::ToFileBytes(lines, test::SavedAs::Utf8));
    WriteBytes(output, "keep me");
    const ConversionResult result = convert(input, output);
    EXPECT_EQ(result.outcome, ConversionOutcome::InvalidInput);
    // The encoding finding comes first, then the character with its line, team, section, record
    // and column, and nothing is written.
    EXPECT_EQ(result.problems.items,
        (std::vector<Finding> {{.kind = FindingKind::Encoding, .encoding = TextEncoding::Utf8},
            {.kind = FindingKind::CharacterUnwritable,
                .line = 4,
                .team = 1,
                .section = SectionId::TeamLine,
                .record = 1,
                .column = 0,
                .value = u"\U0001F642",
                .encoding = TextEncoding::Utf8}}));
    EXPECT_EQ(result.problems.moreCount, 0u);
    EXPECT_EQ(ReadBytes(output), "keep me");
    EXPECT_EQ(CheckTeamText(input, table).outcome, ConversionOutcome::InvalidInput);
}

TEST_F(ConversionDriver, ConvertsRowsBeyondTheLastRecordAndSaysTheyWereNotRead)
{
    test::Lines lines = test::ValidTeamFile();
    // Team 12's 12th pitcher once more, as a 13th.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(test::FileIndex(12, 41)),
        lines[test::FileIndex(12, 40)]);
    WriteBytes(input, test::ToFileBytes(lines));
    const ConversionResult result = convert(input, output);
    EXPECT_EQ(result.outcome, ConversionOutcome::Done);
    const Finding unread {
        .kind = FindingKind::RowUnread, .line = 505, .team = 12, .section = SectionId::Pitchers};
    EXPECT_EQ(result.notices.items, std::vector<Finding> {unread});
    EXPECT_EQ(result.notices.moreCount, 0u);
    // The extra pitcher is only a notice: the output equals the unchanged valid table, so the row
    // never reaches it.
    EXPECT_TRUE(ReadBytes(output) == FormatOldTeamText(test::ValidTable()).bytes);
}

TEST_F(ConversionDriver, InputAndOutputMayBeTheSameFile)
{
    // The result equals a full conversion, so the input is read whole before the output replaces
    // it.
    EXPECT_EQ(convert(input, input).outcome, ConversionOutcome::Done);
    EXPECT_EQ(ReadBytes(input), FormatOldTeamText(test::ValidTable()).bytes);
}

#ifndef _WIN32
// Resource limits, pipes and child processes as POSIX has them.
TEST_F(ConversionDriver, ReadsAndWritesTheStandardStreamsAsDash)
{
    const Endpoint standard = Endpoint::StandardStream();
    WriteBytes(dir / "invalid.txt", "hello\r\n");
    struct Case
    {
        const char *name;
        Endpoint in, out;
        std::filesystem::path stdinSource, stdoutTarget;
        ConversionOutcome outcome;
        std::optional<FileError> error; ///< the file that failed, and why
        std::string written; ///< what standard output got
    };
    // What the child passes on of its result's error: which access, why, and the path it names.
    const auto errorFields = [](const std::optional<FileError> &error) {
        if (!error)
            return std::string();
        return std::to_string(static_cast<int>(error->access)) + " "
            + std::to_string(static_cast<int>(error->fault)) + " " + error->path.string();
    };
    const std::string converted = FormatOldTeamText(test::ValidTable()).bytes;
    const Case cases[] = {
        {"both standard streams", standard, standard, input, dir / "stdout",
            ConversionOutcome::Done, std::nullopt, converted},
        {"standard input to a file", standard, output, input, dir / "stdout",
            ConversionOutcome::Done, std::nullopt, ""},
        {"a device as standard input", standard, output, "/dev/zero", dir / "stdout",
            ConversionOutcome::InvalidInput, FileError {FileAccess::Read, FileFault::Device, "-"},
            ""},
        {"an invalid input writes nothing", dir / "invalid.txt", standard, input, dir / "stdout",
            ConversionOutcome::InvalidInput, std::nullopt, ""},
        {"a full disk behind standard output", input, standard, input, "/dev/full",
            ConversionOutcome::OutputFailed,
            FileError {FileAccess::Write, FileFault::DiskFull, "-"}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before each case, so a case that writes nothing to standard output reads back as
        // empty.
        WriteBytes(dir / "stdout", "");
        // In a child, whose standard streams can be what the case needs.
        const int status = test::RunInChild([&] {
            // Opened and duplicated inside the child, so only the child's standard streams change
            // and the test process keeps its own.
            const int in = ::open(c.stdinSource.c_str(), O_RDONLY);
            const int out = ::open(c.stdoutTarget.c_str(), O_WRONLY);
            if (in < 0 || out < 0 || ::dup2(in, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0)
                return test::kCannotProvoke;
            const ConversionResult result = ConvertTeamText(c.in, c.out, options, table);
            // The result lives in the child, so its error goes through a file; the outcome comes
            // back as the child's status.
            WriteBytes(dir / "details", errorFields(result.error));
            return static_cast<int>(result.outcome);
        });
        EXPECT_EQ(status, static_cast<int>(c.outcome));
        EXPECT_EQ(ReadBytes(dir / "details"), errorFields(c.error));
        EXPECT_TRUE(ReadBytes(dir / "stdout") == c.written);
    }
    // Of all the cases, only standard input to a file writes output successfully, so afterwards it
    // holds the converted bytes.
    EXPECT_EQ(ReadBytes(output), converted);
}
#endif

} // namespace
} // namespace didirade
