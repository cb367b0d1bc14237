// Runs the real didirade-convert program, as a user or a script would.
#include "cli/command_line.h"

#include "convert_process.h"
#include "file_bytes.h"
#include "sample_golden.h"
#include "team_headers.h"
#include "team_text_builder.h"
#include "temp_dir.h"

#include "text/cp932.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace didirade {
namespace {

using test::ReadBytes;
using test::WriteBytes;

using test::RunConvert;

// The last line of every refusal.
const std::string kNotA00File
    = "Windows版 ズバロプロ野球'00 のチームデータのテキストファイルではありません。\n";

// Converts the sample from file to file and checks three things: the run succeeds, every message
// goes to standard error, and the output holds 504 CR LF line ends.
TEST(ConvertCommand, ConvertsTheSampleIntoFiveHundredFourLines)
{
    test::TempDir dir;
    const test::ConvertRun run = RunConvert(dir,
        {test::ArgumentOf(test::ExampleFile("sample-00.txt")), test::ArgumentOf(dir / "old.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(test::Contains(run.err, "変換しました。\n\n必ず")) << run.err;
    EXPECT_EQ(run.out, "") << "messages go to standard error";
    const std::string written = ReadBytes(dir / "old.txt");
    std::size_t lines = 0;
    // Each search resumes two bytes past the last CR LF it found, so every pair is counted once.
    for (std::size_t at = 0; (at = written.find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    EXPECT_EQ(lines, 504u);
    // The first LF must sit right after the CR of the first CR LF, so no bare LF comes before it.
    // Only that first LF is checked here.
    EXPECT_EQ(written.find('\n', 0), written.find("\r\n") + 1);
}

TEST(ConvertCommand, ConvertsFromAndIntoFoldersNamedInJapanese)
{
    test::TempDir dir;
    const std::filesystem::path from = dir / u"入力 フォルダ";
    // U+3000, a full-width space, puts a blank that is not ASCII into the output folder's name.
    const std::filesystem::path into = dir / u"出力\u3000フォルダ";
    std::filesystem::create_directory(from);
    std::filesystem::create_directory(into);
    WriteBytes(from / u"チーム.txt", ReadBytes(test::ExampleFile("sample-00.txt")));

    const test::ConvertRun run = RunConvert(
        dir, {test::ArgumentOf(from / u"チーム.txt"), test::ArgumentOf(into / u"旧版.txt")});

    EXPECT_EQ(run.status, 0) << run.err;
    // Compared with EXPECT_TRUE rather than EXPECT_EQ, so that a failure does not print both
    // files' bytes.
    EXPECT_TRUE(ReadBytes(into / u"旧版.txt") == ReadBytes(test::DataFile("sample-old.txt")));
    // The missing input is named by its full Japanese path. The run uses "-" as its output, so no
    // file is made.
    const auto missing = RunConvert(dir, {test::ArgumentOf(from / u"ない.txt"), "-"});
    EXPECT_TRUE(test::Contains(
        missing.err, test::ArgumentOf(from / u"ない.txt") + ": ファイルが見つかりません"))
        << missing.err;
}

TEST(ConvertCommand, ExitStatusSaysWhatHappened)
{
    test::TempDir dir;
    WriteBytes(dir / "valid.txt", test::ToFileBytes(test::ValidTeamFile()));
    // A file holding only a comment line has no team block, so every case that reads it is
    // refused.
    WriteBytes(dir / "invalid.txt", "; nothing here\r\n");
    // This file stands as the output of the refused conversion; the check after the loop shows
    // that a refused input leaves it untouched.
    WriteBytes(dir / "kept.txt", "kept");
    const std::string valid = test::ArgumentOf(dir / "valid.txt");
    const std::string invalid = test::ArgumentOf(dir / "invalid.txt");

    // Standard output stays empty unless `inOut` says what it holds.
    struct Case
    {
        const char *name;
        std::vector<std::string> arguments;
        int status;
        std::string inOut, inErr;
    };
    // The cases show the meaning of the statuses: 0 for done, 1 for an input that is missing or
    // refused, and 2 for an output that cannot be written.
    const Case cases[] = {
        {"converted with both rules",
            {"--convert-uniform", "--cut-uniform", valid, test::ArgumentOf(dir / "o.txt")}, 0, "",
            "変換完了"},
        {"invalid input", {invalid, test::ArgumentOf(dir / "kept.txt")}, 1, "",
            "didirade-convert: " + invalid + ": " + kNotA00File},
        {"invalid input lists its problems", {invalid, test::ArgumentOf(dir / "kept.txt")}, 1, "",
            "チーム"},
        {"output folder missing", {valid, test::ArgumentOf(dir / "none" / "o.txt")}, 2, "",
            "出力に失敗しました。\ndidirade-convert: " + test::ArgumentOf(dir / "none" / "o.txt")
                + ": 保存先のフォルダが見つかりません\n"},
        {"output is a folder", {valid, test::ArgumentOf(dir.path())}, 2, "",
            "didirade-convert: " + test::ArgumentOf(dir.path())
                + ": ファイルではなくフォルダです\n"},
        {"missing input", {test::ArgumentOf(dir / "none.txt"), test::ArgumentOf(dir / "o.txt")}, 1,
            "",
            "didirade-convert: " + test::ArgumentOf(dir / "none.txt")
                + ": ファイルが見つかりません\ndidirade-convert: "
                + test::ArgumentOf(dir / "none.txt") + ": " + kNotA00File},
#ifdef _WIN32
        {"check of a device", {"--check", "NUL"}, 1, "",
            "didirade-convert: NUL: ファイルではなくデバイスです\n"},
#else
        {"check of a device that never ends", {"--check", "/dev/zero"}, 1, "",
            "didirade-convert: /dev/zero: ファイルではなくデバイスです\n"},
#endif
        {"check of a valid file", {"--check", valid}, 0, "",
            "正しい '00 版のチームデータのテキストファイルです。\n"},
        {"check of an invalid file", {"--check", invalid}, 1, "",
            "didirade-convert: " + invalid + ": " + kNotA00File},
        {"check lists the problems", {"--check", invalid}, 1, "", "チーム"},
        {"help", {"--help"}, 0, "didirade-convert [-q] --check INPUT\n", ""},
        {"version", {"--version"}, 0, "didirade-convert 0.1.1\n", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const test::ConvertRun run = RunConvert(dir, c.arguments);
        EXPECT_EQ(run.status, c.status) << run.out << run.err;
        EXPECT_TRUE(test::Contains(run.out, c.inOut)) << run.out;
        // Standard output may be empty only when the case expects nothing there, and must be empty
        // then.
        EXPECT_EQ(run.out.empty(), c.inOut.empty()) << run.out;
        EXPECT_TRUE(test::Contains(run.err, c.inErr)) << run.err;
        // Neither stream may hold a CR: messages end in a bare LF.
        EXPECT_FALSE(test::Contains(run.out + run.err, "\r"));
    }
    EXPECT_EQ(ReadBytes(dir / "kept.txt"), "kept");
}

TEST(ConvertCommand, UsageErrorsSayWhatIsWrongInJapanese)
{
    test::TempDir dir;
    struct Case
    {
        const char *name;
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {"unknown option", {"-x", "a", "b"}, "「-x」というオプションはありません"},
        {"unknown long option", {"--fast", "a", "b"}, "「--fast」というオプションはありません"},
        {"nothing", {}, "入力ファイルと出力ファイルを指定してください"},
        {"one file", {"a"}, "入力ファイルと出力ファイルを指定してください"},
        {"three files", {"a", "b", "c"}, "指定できるのは入力ファイルと出力ファイルの 2 つだけです"},
        {"check with two files", {"--check", "a", "b"},
            "--check には入力ファイルを 1 つだけ指定してください"},
        {"check with a UNIFORM option", {"--check", "--cut-uniform", "a"},
            "--check と UNIFORM のオプションは同時に使えません"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const test::ConvertRun run = RunConvert(dir, c.arguments);
        // Every usage error in these cases gives status 64, whatever is wrong.
        EXPECT_EQ(run.status, 64);
        // Standard error is compared whole: the message line, then the line pointing to --help,
        // and nothing else.
        EXPECT_EQ(run.err,
            "didirade-convert: " + c.message
                + "\n詳しくは didirade-convert --help を見てください。\n");
        EXPECT_EQ(run.out, "");
    }
}

TEST(ConvertCommand, DashIsStandardInputAndStandardOutput)
{
    test::TempDir dir;
    const std::string sample = test::ArgumentOf(test::ExampleFile("sample-00.txt"));
    const std::string golden = ReadBytes(test::DataFile("sample-old.txt"));
    // The file-to-file run comes first and is checked against the golden file, so a failure of the
    // stream cases below points at the streams, not the conversion.
    ASSERT_EQ(RunConvert(dir, {sample, test::ArgumentOf(dir / "file.txt")}).status, 0);
    EXPECT_EQ(ReadBytes(dir / "file.txt"), golden) << "the file-to-file conversion";

    struct Case
    {
        const char *name;
        std::vector<std::string> arguments;
        ConversionOptions options;
    };
    // A "-" may come after "--", and an option may sit before the files or between them. Each case
    // reads the sample from standard input and writes to standard output.
    const Case cases[] = {
        {"plain", {"-", "-"}, {}},
        {"after --", {"--", "-", "-"}, {}},
        {"converted UNIFORM", {"--convert-uniform", "-", "-"}, {.convertUniform = true}},
        {"cut UNIFORM", {"-", "--cut-uniform", "-"}, {.cutUniform = true}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const test::ConvertRun run = RunConvert(dir, c.arguments, {}, {.input = sample});
        EXPECT_EQ(run.status, 0) << run.err;
        // The expected bytes depend on which UNIFORM rules the case switches on.
        const std::string expected = test::ExpectedSampleConversion(c.options);
        // An empty expectation would let an empty output pass, so it is refused first.
        ASSERT_FALSE(expected.empty());
        // On a mismatch only the size is printed, not the converted bytes.
        EXPECT_TRUE(run.out == expected) << "standard output holds " << run.out.size() << " bytes";
        EXPECT_TRUE(test::Contains(run.err, "変換しました。")) << run.err;
    }

    // A check of standard input prints its verdict on standard error and leaves standard output
    // empty.
    const test::ConvertRun checked = RunConvert(dir, {"--check", "-"}, {}, {.input = sample});
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_TRUE(test::Contains(checked.err, "正しい")) << checked.err;
    EXPECT_EQ(checked.out, "");
}

#ifndef _WIN32
TEST(ConvertCommand, AFileNamedDashIsReachedAsDotSlashDash)
{
    test::TempDir dir;
    WriteBytes(dir / "-", ReadBytes(test::ExampleFile("sample-00.txt")));
    // From inside the folder, the program gets "./-" as both input and output, so "-" is read as a
    // file name, not as a stream. The conversion writes over its own input.
    EXPECT_EQ(test::RunShell(R"(cd "$1" && "$0" ./- ./-)", {test::ArgumentOf(dir.path())}), 0);
    // Converting the file onto itself leaves the golden bytes in it.
    EXPECT_EQ(ReadBytes(dir / "-"), ReadBytes(test::DataFile("sample-old.txt")));
}
#endif

TEST(ConvertCommand, QuietLeavesOutOnlyTheMessagesOfSuccess)
{
    test::TempDir dir;
    WriteBytes(dir / "valid.txt", test::ToFileBytes(test::ValidTeamFile()));
    WriteBytes(dir / "invalid.txt", "; nothing here\r\n");
    const std::string valid = test::ArgumentOf(dir / "valid.txt");
    const std::string invalid = test::ArgumentOf(dir / "invalid.txt");
    const std::string output = test::ArgumentOf(dir / "o.txt");
    struct Case
    {
        const char *name;
        std::vector<std::string> arguments;
        int status;
        std::string inErr; ///< empty: nothing at all on standard error
    };
    const Case cases[] = {
        {"converted", {"-q", valid, output}, 0, ""},
        {"checked", {"--quiet", "--check", valid}, 0, ""},
        {"invalid input", {"-q", invalid, output}, 1,
            "didirade-convert: " + invalid + ": " + kNotA00File},
        {"invalid input lists its problems", {"-q", invalid, output}, 1, "チーム"},
        {"invalid input on check", {"--check", "-q", invalid}, 1, "チーム"},
        {"missing output folder", {"-q", valid, test::ArgumentOf(dir / "none" / "o.txt")}, 2,
            ": 保存先のフォルダが見つかりません\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const test::ConvertRun run = RunConvert(dir, c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.out, "");
        // A success under -q prints nothing at all; a failure still prints its cause and its
        // verdict.
        if (c.inErr.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_TRUE(test::Contains(run.err, c.inErr)) << run.err;
        }
    }
}

#ifndef _WIN32
TEST(ConvertCommand, StandardInputThatIsNoTextIsRefusedAtOnce)
{
    test::TempDir dir;
    struct Case
    {
        const char *name;
        std::filesystem::path input;
        std::string reason;
    };
    // Standard input here is a device or a folder. The test can finish with /dev/zero only because
    // the program does not read it to an end.
    const Case cases[] = {
        {"a device that never ends", "/dev/zero", "ファイルではなくデバイスです"},
        {"a device of random bytes", "/dev/urandom", "ファイルではなくデバイスです"},
        {"a folder", dir.path(), "ファイルではなくフォルダです"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const test::ConvertRun run
            = RunConvert(dir, {"-", test::ArgumentOf(dir / "o.txt")}, {}, {.input = c.input});
        EXPECT_EQ(run.status, 1);
        // The cause comes first.
        EXPECT_TRUE(run.err.starts_with("didirade-convert: -: " + c.reason + "\n")) << run.err;
        // A refused input never creates the output file.
        EXPECT_FALSE(std::filesystem::exists(dir / "o.txt"));
    }
}
#endif

// The sample's lines as the program holds them; its bytes are those lines in code page 932.
test::Lines sampleLines()
{
    // The function relies on the sample ending every line, the last one too, with CR LF, so that
    // each search finds one.
    const std::string bytes = ReadBytes(test::ExampleFile("sample-00.txt"));
    const std::u16string text = cp932::decode(bytes);
    test::Lines lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find(u"\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Finds the line index of the occurrence-th line (counting from 1) equal to `line`. For example,
// in [a, b, a], occurrence 2 of a leaves index at 3 and returns 2. lines.at throws when the line
// occurs too few times.
std::size_t indexOf(const test::Lines &lines, std::u16string_view line, int occurrence)
{
    std::size_t index = 0;
    for (int seen = 0; seen < occurrence; ++index)
        seen += lines.at(index) == line ? 1 : 0;
    return index - 1;
}

// Counts LF bytes, which is the number of lines in the program's messages.
std::size_t lineCount(const std::string &text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// What today's editors make of the sample, and the usual slips of a hand edit: the converter says
// what it found, where, and still converts what the reading rules let it.
TEST(ConvertCommand, SaysWhatItFoundInTheInput)
{
    test::TempDir dir;
    const test::Lines sample = sampleLines();
    // Re-encoding the split lines must give the sample's exact bytes, so every edit below starts
    // from the file as shipped.
    ASSERT_TRUE(test::ToFileBytes(sample) == ReadBytes(test::ExampleFile("sample-00.txt")));
    const std::string golden = ReadBytes(test::DataFile("sample-old.txt"));
    const std::size_t team3Pitchers = indexOf(sample, headers::Pitchers00(), 3);
    const std::size_t team5Pitchers = indexOf(sample, headers::Pitchers00(), 5);
    const std::size_t team2Line = indexOf(sample, headers::TeamLine00(), 2) + 1;

    test::Lines emoji = sample;
    emoji[indexOf(sample, headers::TeamLine00(), 1) + 1].insert(10, u"\U0001F642");
    test::Lines shortPitchers = sample;
    // Removes the third pitcher below team 3's pitcher header, which leaves 11 pitcher lines.
    shortPitchers.erase(shortPitchers.begin() + static_cast<std::ptrdiff_t>(team3Pitchers + 3));
    test::Lines thirteenPitchers = sample;
    // Repeats team 5's twelfth pitcher line just after it, as a thirteenth.
    thirteenPitchers.insert(
        thirteenPitchers.begin() + static_cast<std::ptrdiff_t>(team5Pitchers + 13),
        sample[team5Pitchers + 12]);
    test::Lines thirteenBlocks = sample;
    // Appends the lines from index 2 up to the second separator, which adds one more block than
    // the sample has; the message calls its separator the 13th.
    thirteenBlocks.insert(thirteenBlocks.end(), sample.begin() + 2,
        sample.begin() + static_cast<std::ptrdiff_t>(indexOf(sample, headers::Separator(), 2)));
    test::Lines longName = sample;
    // The 32800 added bytes plus the 12 bytes the name already had make up the 32812 bytes in the
    // message.
    longName[team2Line].insert(2, std::u16string(32800, u'x'));
    const std::string in = test::ArgumentOf(dir / "in.txt");
    // A conversion prints this text whole. A check gives the line number as "in:47:" instead, so
    // its case drops everything up to the first space.
    const std::string line47
        = "47行目: チーム2 チーム名の行の「チーム名」が長すぎて旧版の形式の欄に"
          "収まりません（32812 バイト）";

    struct Case
    {
        const char *name;
        std::string bytes;
        std::vector<std::string> options;
        int status;
        std::vector<std::string> inErr; ///< each somewhere on standard error
        bool golden; ///< the output is the reviewed golden file
    };
    const Case cases[] = {
        {"the sample in UTF-8", test::ToFileBytes(sample, test::SavedAs::Utf8), {}, 0,
            {"変換しました。",
                "\n\ndidirade-convert: " + in + ": 文字コードを UTF-8 として読みました"},
            true},
        {"the sample in UTF-8 with a byte order mark",
            test::ToFileBytes(sample, test::SavedAs::Utf8WithBom), {"-q"}, 0,
            {"文字コードを UTF-8（BOM 付き）として読みました"}, true},
        {"the sample in UTF-16", test::ToFileBytes(sample, test::SavedAs::Utf16LittleEndian), {}, 0,
            {"文字コードを UTF-16（リトルエンディアン）として読みました"}, true},
        {"a character code page 932 lacks", test::ToFileBytes(emoji, test::SavedAs::Utf8), {}, 1,
            {in + ":5: チーム1 チーム名の行の「チーム名」の「\xF0\x9F\x99\x82」（U+1F642）は"},
            false},
        {"its own output", golden, {}, 1,
            {in + ":2: このファイルはすでに旧Windows版 ズバロプロ野球 の形式です"}, false},
        {"one pitcher of team 3 deleted", test::ToFileBytes(shortPitchers), {}, 1,
            {"チーム3 の投手の行が 11 行しかありません"}, false},
        {"a 13th pitcher", test::ToFileBytes(thirteenPitchers), {"-q"}, 0,
            {in + ":212: チーム5 の投手は 12 人までのため、この行は読みませんでした\n"}, true},
        {"a 13th block", test::ToFileBytes(thirteenBlocks), {}, 0,
            {in + ":507: 13 個目の区切りの行です。"}, true},
        {"a value too long, checked", test::ToFileBytes(longName), {"--check"}, 1,
            {in + ":47: " + line47.substr(line47.find(' ') + 1) + "\ndidirade-convert: " + in
                + ": '00 "
                  "版のチームデータのテキストファイルですが、旧版の形式の欄に収まらない値があります"
                  "。\n"},
            false},
        {"a value too long, converted", test::ToFileBytes(longName), {}, 2,
            {"出力に失敗しました。\ndidirade-convert: " + test::ArgumentOf(dir / "in.txt") + ": "
                + line47 + "\n"},
            false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir / "in.txt", c.bytes);
        // The old output is removed first, so a file left by an earlier case cannot count for this
        // one.
        std::filesystem::remove(dir / "out.txt");
        std::vector<std::string> arguments = c.options;
        arguments.push_back(test::ArgumentOf(dir / "in.txt"));
        // --check takes only the input; every other run gets an output file too.
        if (c.options.empty() || c.options[0] != "--check")
            arguments.push_back(test::ArgumentOf(dir / "out.txt"));
        const test::ConvertRun run = RunConvert(dir, arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        for (const std::string &part : c.inErr)
            EXPECT_TRUE(test::Contains(run.err, part)) << run.err;
        if (c.status != 0) {
            // A refusal keeps standard error within eight lines.
            EXPECT_LE(lineCount(run.err), 8u) << "the cause is not lost in a list";
        }
        // Only cases that convert successfully leave an output file, and that file must be the
        // golden one.
        EXPECT_EQ(std::filesystem::exists(dir / "out.txt"), c.golden);
        if (c.golden) {
            EXPECT_TRUE(ReadBytes(dir / "out.txt") == golden);
        }
    }
}

// What Notepad and other tools save converts as the sample does, and says no more than the
// sample's conversion does, but for the encoding it was read in.
TEST(ConvertCommand, ConvertsWhatNotepadAndOtherToolsSave)
{
    test::TempDir dir;
    const std::string sample = ReadBytes(test::ExampleFile("sample-00.txt"));
    const std::string golden = ReadBytes(test::DataFile("sample-old.txt"));
    const std::string in = test::ArgumentOf(dir / "in.txt");
    WriteBytes(dir / "in.txt", sample);
    // The messages of the plain sample are the baseline; each case must print exactly these and
    // its own notice.
    const test::ConvertRun plain = RunConvert(dir, {in, test::ArgumentOf(dir / "out.txt")});
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_TRUE(ReadBytes(dir / "out.txt") == golden);

    // Team 1's block opening with its UNIFORM section, a line of U+3000 below its header.
    test::Lines uniformFirst = sampleLines();
    const std::size_t teamHeader = indexOf(uniformFirst, headers::TeamLine00(), 1);
    const std::size_t uniformHeader = indexOf(uniformFirst, headers::UniformLine00(), 1);
    const auto at
        = [&](std::size_t i) { return uniformFirst.begin() + static_cast<std::ptrdiff_t>(i); };
    // Moves the UNIFORM header and the line after it up to where the team header was, so the block
    // opens with them.
    std::rotate(at(teamHeader), at(uniformHeader), at(uniformHeader + 2));
    // The line of only U+3000 goes just below the moved UNIFORM header.
    uniformFirst.insert(at(teamHeader + 1), u"\u3000");

    const std::string readAs = "\ndidirade-convert: " + in + ": 文字コードを ";
    const std::string writtenAs = "として読みました（旧版のファイルは Shift_JIS で書き出します）\n";
    struct Case
    {
        const char *name;
        std::string bytes;
        std::string notice; ///< after the sample's own messages
    };
    const Case cases[] = {
        {"no line ending after the last line", sample.substr(0, sample.size() - 4), ""},
        {"a fielder header after it all without its ending",
            sample + cp932::encode(headers::Fielders00()), ""},
        {"the old end-of-file mark last", sample + "\x1A", ""},
        {"two zero bytes last", sample + std::string(2, '\0'), ""},
        {"a line with a zero byte first", std::string("x\0y\r\n", 5) + sample, ""},
        {"UTF-16 little-endian without a mark",
            test::ToFileBytes(sampleLines(), test::SavedAs::Utf16LittleEndianWithoutMark),
            readAs + "UTF-16（リトルエンディアン）" + writtenAs},
        {"UTF-16 big-endian without a mark",
            test::ToFileBytes(sampleLines(), test::SavedAs::Utf16BigEndianWithoutMark),
            readAs + "UTF-16（ビッグエンディアン）" + writtenAs},
        {"UTF-8 opening with the UNIFORM section, a line of U+3000 in it",
            test::ToFileBytes(uniformFirst, test::SavedAs::Utf8), readAs + "UTF-8 " + writtenAs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir / "in.txt", c.bytes);
        std::filesystem::remove(dir / "out.txt");
        const test::ConvertRun run = RunConvert(dir, {in, test::ArgumentOf(dir / "out.txt")});
        EXPECT_EQ(run.status, 0) << run.err;
        // An empty notice means the input prints exactly what the sample printed, with no warning
        // of its own.
        EXPECT_EQ(run.err, plain.err + c.notice);
        EXPECT_TRUE(ReadBytes(dir / "out.txt") == golden);
    }
}

// A refused input's first line is its first problem, at its line where it has one, as
// compilers print them; its last line the verdict. A check never says that a conversion failed.
TEST(ConvertCommand, PutsTheCauseFirst)
{
    test::TempDir dir;
    const test::Lines sample = sampleLines();
    test::Lines shortPitchers = sample;
    const std::size_t team3Pitchers = indexOf(sample, headers::Pitchers00(), 3);
    shortPitchers.erase(shortPitchers.begin() + static_cast<std::ptrdiff_t>(team3Pitchers + 3));
    test::Lines control = sample;
    control[indexOf(sample, headers::TeamLine00(), 1) + 1].insert(2, 1, u'\u0080');
    const std::string in = test::ArgumentOf(dir / "in.txt");
    const std::string verdict = "didirade-convert: " + in + ": " + kNotA00File;

    struct Case
    {
        const char *name;
        std::string bytes;
        std::string first; ///< the whole first line
        std::string notices; ///< the lines between the problems and the verdict
    };
    const std::string readAsUtf8 = "didirade-convert: " + in
        + ": 文字コードを UTF-8 として読みました（旧版のファイルは Shift_JIS で書き出します）\n";
    const Case cases[] = {
        {"a pitcher deleted", test::ToFileBytes(shortPitchers),
            in + ":" + std::to_string(indexOf(sample, headers::Separator(), 4))
                + ": チーム3 の投手の行が 11 "
                  "行しかありません（この区切りの行を投手12として読みました）\n",
            ""},
        {"U+0080 in a team name", test::ToFileBytes(control, test::SavedAs::Utf8),
            in
                + ":5: チーム1 チーム名の行の「チーム名」の制御文字（U+0080）は Shift_JIS "
                  "で書けない文字です\n",
            readAsUtf8},
        {"no team at all", "; nothing here\r\n",
            "didirade-convert: " + in
                + ": チームのブロックがありません（「;」と 68 個の「-」からなる区切りの行が"
                  "見つかりません）\n",
            ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir / "in.txt", c.bytes);
        // Each input runs twice, as a check and as a conversion, and both runs must open with the
        // same cause and end with the same verdict.
        for (const bool check : {true, false}) {
            SCOPED_TRACE(check ? "--check" : "converted");
            const std::vector<std::string> arguments = check
                ? std::vector<std::string> {"--check", in}
                : std::vector<std::string> {in, test::ArgumentOf(dir / "out.txt")};
            const test::ConvertRun run = RunConvert(dir, arguments);
            EXPECT_EQ(run.status, 1);
            EXPECT_TRUE(run.err.starts_with(c.first)) << run.err;
            EXPECT_TRUE(run.err.ends_with(c.notices + verdict)) << run.err;
            EXPECT_FALSE(test::Contains(run.err, "変換失敗")) << run.err;
            // A refused conversion leaves no output file.
            EXPECT_FALSE(std::filesystem::exists(dir / "out.txt"));
        }
    }

    // Standard input is "-".
    WriteBytes(dir / "in.txt", test::ToFileBytes(control, test::SavedAs::Utf8));
    // Read from standard input, the problem is located as "-:5:".
    const test::ConvertRun piped = RunConvert(dir, {"--check", "-"}, {}, {.input = dir / "in.txt"});
    EXPECT_TRUE(piped.err.starts_with("-:5: チーム1")) << piped.err;
    EXPECT_TRUE(piped.err.ends_with("didirade-convert: -: " + kNotA00File)) << piped.err;
}

// The sample with a line or two changed as players do by hand: the first line of the check names
// the line they changed (or the file, where the whole file is wrong), and a file that is no team
// text gets that one line and the verdict.
TEST(ConvertCommand, NamesTheLineThePlayerChangedFirst)
{
    test::TempDir dir;
    const test::Lines sample = sampleLines();
    const std::size_t team5 = indexOf(sample, headers::Separator(), 5);
    const std::size_t team4Fielders = indexOf(sample, headers::Fielders00(), 4);
    const std::size_t team1Fielder1 = indexOf(sample, headers::Fielders00(), 1) + 1;
    const std::size_t team7Fielders = indexOf(sample, headers::Fielders00(), 7);
    const auto changed = [&](const std::function<void(test::Lines &)> &edit) {
        test::Lines lines = sample;
        edit(lines);
        return test::ToFileBytes(lines);
    };
    const std::string in = test::ArgumentOf(dir / "in.txt");
    // Turns an index counting from 0 into "in:N: ", with N counting from 1.
    const auto at = [&](std::size_t index) { return in + ":" + std::to_string(index + 1) + ": "; };
    const std::string whole = "didirade-convert: " + in + ": ";
    struct Case
    {
        const char *name;
        std::string bytes;
        std::string start; ///< how the first line starts: the input, and the line it names
        bool alone; ///< the one problem before the verdict
    };
    const Case cases[] = {
        {"a separator with a trailing space", changed([&](test::Lines &l) { l[team5] += u" "; }),
            at(team5), false},
        {"a separator a hyphen short", changed([&](test::Lines &l) { l[team5].pop_back(); }),
            at(team5), false},
        {"a fielder header with a space less",
            changed([&](test::Lines &l) { l[team4Fielders].erase(4, 1); }), at(team4Fielders),
            false},
        {"a name with a space in it", changed([&](test::Lines &l) {
             std::u16string &row = l[team1Fielder1];
             // The name is the run of characters that starts at the first non-blank after the
             // row's first space.
             const std::size_t name = row.find_first_not_of(u' ', row.find(u' '));
             row.replace(name, row.find(u' ', name) - name, u"ボブ ホーナー");
         }),
            at(team1Fielder1), false},
        {"the file cut in team 7's fielders",
            changed([&](test::Lines &l) { l.resize(team7Fielders + 6); }), at(team7Fielders + 5),
            false},
        {"decorative lines and a separator with a trailing space", changed([&](test::Lines &l) {
             l[team5] += u" ";
             // Each decorative line has 60 hyphens, not the 68 a separator needs. Inserting from
             // the last team down leaves the precomputed team5 index valid until its own turn, and
             // the four lines that end up above it move it down by 4.
             for (int n = kTeamCount; n >= 2; --n) {
                 const std::size_t separator
                     = n == 5 ? team5 : indexOf(l, headers::Separator(), n - (n > 5));
                 l.insert(l.begin() + static_cast<std::ptrdiff_t>(separator),
                     u";" + std::u16string(60, u'-'));
             }
         }),
            at(team5 + 4), false},
        {"an empty file", "", whole, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir / "in.txt", c.bytes);
        const test::ConvertRun run = RunConvert(dir, {"--check", in});
        EXPECT_EQ(run.status, 1);
        // The first line of standard error, including its LF.
        const std::string first = run.err.substr(0, run.err.find('\n') + 1);
        EXPECT_TRUE(first.starts_with(c.start)) << run.err;
        if (c.alone) {
            // A file with no team block gets exactly two lines: this problem and the verdict.
            EXPECT_EQ(run.err, first + whole + kNotA00File);
        }
    }
}

TEST(ConvertCommand, ParsesItsArguments)
{
    // "-" stands for the standard stream, while "./-" stays a file.
    const Endpoint standard = Endpoint::StandardStream();
    struct Case
    {
        const char *name;
        std::vector<std::string> arguments;
        cli::Action action;
        Endpoint input, output;
        bool quiet;
    };
    const Case cases[] = {
        {"two files", {"a", "b"}, cli::Action::Convert, {"a"}, {"b"}, false},
        {"options anywhere", {"a", "--cut-uniform", "b"}, cli::Action::Convert, {"a"}, {"b"},
            false},
        {"file named like an option after --", {"--", "-a", "b"}, cli::Action::Convert, {"-a"},
            {"b"}, false},
        {"standard streams", {"-", "-"}, cli::Action::Convert, standard, standard, false},
        {"a file named -", {"./-", "-q", "-"}, cli::Action::Convert, {"./-"}, standard, true},
        {"check of standard input", {"--quiet", "--check", "-"}, cli::Action::Check, standard, {},
            true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The parser is called directly, with no process.
        const cli::CommandLine command = cli::ParseCommandLine(c.arguments);
        EXPECT_EQ(command.action, c.action);
        EXPECT_TRUE(command.input == c.input) << command.input.path();
        EXPECT_TRUE(command.output == c.output) << command.output.path();
        EXPECT_EQ(command.quiet, c.quiet);
    }
}

} // namespace
} // namespace didirade
