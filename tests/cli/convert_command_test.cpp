// Runs the real didirade-convert program, as a user or a script would.
#include "cli/command_line.h"

#include "convert_process.h"
#include "file_bytes.h"
#include "team_text_builder.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace didirade {
namespace {

using test::ReadBytes;
using test::WriteBytes;

using test::RunConvert;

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
    for (std::size_t at = 0; (at = written.find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    EXPECT_EQ(lines, 504u);
    EXPECT_EQ(written.find('\n', 0), written.find("\r\n") + 1);
}

TEST(ConvertCommand, ConvertsFromAndIntoFoldersNamedInJapanese)
{
    test::TempDir dir;
    const std::filesystem::path from = dir / u"入力 フォルダ";
    const std::filesystem::path into = dir / u"出力\u3000フォルダ";
    std::filesystem::create_directory(from);
    std::filesystem::create_directory(into);
    WriteBytes(from / u"チーム.txt", ReadBytes(test::ExampleFile("sample-00.txt")));

    const test::ConvertRun run = RunConvert(
        dir, {test::ArgumentOf(from / u"チーム.txt"), test::ArgumentOf(into / u"旧版.txt")});

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(ReadBytes(into / u"旧版.txt") == ReadBytes(test::DataFile("sample-old.txt")));
    const auto missing = RunConvert(dir, {test::ArgumentOf(from / u"ない.txt"), "-"});
    EXPECT_TRUE(test::Contains(
        missing.err, test::ArgumentOf(from / u"ない.txt") + ": ファイルが見つかりません"))
        << missing.err;
}

TEST(ConvertCommand, ExitStatusSaysWhatHappened)
{
    test::TempDir dir;
    WriteBytes(dir / "valid.txt", test::ToFileBytes(test::ValidTeamFile()));
    WriteBytes(dir / "invalid.txt", "; nothing here\r\n");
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
    const Case cases[] = {
        {"converted with both rules",
            {"--convert-uniform", "--cut-uniform", valid, test::ArgumentOf(dir / "o.txt")}, 0, "",
            "変換完了"},
        {"invalid input", {invalid, test::ArgumentOf(dir / "kept.txt")}, 1, "",
            "不正です。\nWindows版"},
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
                + ": ファイルが見つかりません\nチームデータのテキストファイルの変換失敗\n"
                  "入力したチームデータのテキストファイルが不正です。\n"},
#ifdef _WIN32
        {"check of a device", {"--check", "NUL"}, 1, "",
            "didirade-convert: NUL: ファイルではなくデバイスです\n"},
#else
        {"check of a device that never ends", {"--check", "/dev/zero"}, 1, "",
            "didirade-convert: /dev/zero: ファイルではなくデバイスです\n"},
#endif
        {"check of a valid file", {"--check", valid}, 0, "",
            "正しい '00 版のチームデータのテキストファイルです。\n"},
        {"check of an invalid file", {"--check", invalid}, 1, "", "不正です。\nWindows版"},
        {"check lists the problems", {"--check", invalid}, 1, "", "チーム"},
        {"help", {"--help"}, 0, "didirade-convert [-q] --check INPUT\n", ""},
        {"version", {"--version"}, 0, "didirade-convert 0.1.1\n", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const test::ConvertRun run = RunConvert(dir, c.arguments);
        EXPECT_EQ(run.status, c.status) << run.out << run.err;
        EXPECT_TRUE(test::Contains(run.out, c.inOut)) << run.out;
        EXPECT_EQ(run.out.empty(), c.inOut.empty()) << run.out;
        EXPECT_TRUE(test::Contains(run.err, c.inErr)) << run.err;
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
        EXPECT_EQ(run.status, 64);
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
    ASSERT_EQ(RunConvert(dir, {sample, test::ArgumentOf(dir / "file.txt")}).status, 0);
    EXPECT_EQ(ReadBytes(dir / "file.txt"), golden) << "the file-to-file conversion";

    struct Case
    {
        const char *name;
        std::vector<std::string> arguments;
        const char *golden;
    };
    const Case cases[] = {
        {"plain", {"-", "-"}, "sample-old.txt"},
        {"after --", {"--", "-", "-"}, "sample-old.txt"},
        {"converted UNIFORM", {"--convert-uniform", "-", "-"}, "sample-old-convert-uniform.txt"},
        {"cut UNIFORM", {"-", "--cut-uniform", "-"}, "sample-old-cut-uniform.txt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const test::ConvertRun run = RunConvert(dir, c.arguments, {}, {.input = sample});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(run.out == ReadBytes(test::DataFile(c.golden)))
            << "standard output holds " << run.out.size() << " bytes";
        EXPECT_TRUE(test::Contains(run.err, "変換しました。")) << run.err;
    }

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
    EXPECT_EQ(test::RunShell(R"(cd "$1" && "$0" ./- ./-)", {test::ArgumentOf(dir.path())}), 0);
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
        {"invalid input", {"-q", invalid, output}, 1, "不正です。\nWindows版"},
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
        EXPECT_FALSE(std::filesystem::exists(dir / "o.txt"));
    }
}
#endif

TEST(ConvertCommand, ParsesItsArguments)
{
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
        const cli::CommandLine command = cli::ParseCommandLine(c.arguments);
        EXPECT_EQ(command.action, c.action);
        EXPECT_TRUE(command.input == c.input) << command.input.path();
        EXPECT_TRUE(command.output == c.output) << command.output.path();
        EXPECT_EQ(command.quiet, c.quiet);
    }
}

} // namespace
} // namespace didirade
