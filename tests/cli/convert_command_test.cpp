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

bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

TEST(ConvertCommand, ConvertsTheSampleIntoFiveHundredFourLines)
{
    test::TempDir dir;
    const test::ConvertRun run = RunConvert(
        dir, {test::ExampleFile("sample-00.txt").string(), (dir / "old.txt").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "変換しました。\n\n必ず")) << run.out;
    const std::string written = ReadBytes(dir / "old.txt");
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = written.find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    EXPECT_EQ(lines, 504u);
    EXPECT_EQ(written.find('\n', 0), written.find("\r\n") + 1);
}

TEST(ConvertCommand, ExitStatusSaysWhatHappened)
{
    test::TempDir dir;
    WriteBytes(dir / "valid.txt", test::ToFileBytes(test::ValidTeamFile()));
    WriteBytes(dir / "invalid.txt", "; nothing here\r\n");
    WriteBytes(dir / "kept.txt", "kept");
    const std::string valid = (dir / "valid.txt").string();
    const std::string invalid = (dir / "invalid.txt").string();

    struct Case
    {
        const char *name;
        std::vector<std::string> arguments;
        int status;
        std::string inOut, inErr;
    };
    const Case cases[] = {
        {"converted with both rules",
            {"--convert-uniform", "--cut-uniform", valid, (dir / "o.txt").string()}, 0, "変換完了",
            ""},
        {"invalid input", {invalid, (dir / "kept.txt").string()}, 1, "", "不正です。\nWindows版"},
        {"invalid input lists its problems", {invalid, (dir / "kept.txt").string()}, 1, "",
            "チーム"},
        {"output folder missing", {valid, (dir / "none" / "o.txt").string()}, 2, "",
            "出力に失敗しました。\ndidirade-convert: " + (dir / "none" / "o.txt").string()
                + ": 保存先のフォルダが見つかりません\n"},
        {"output is a folder", {valid, dir.path().string()}, 2, "",
            "didirade-convert: " + dir.path().string() + ": ファイルではなくフォルダです\n"},
        {"missing input", {(dir / "none.txt").string(), (dir / "o.txt").string()}, 1, "",
            "不正です。\nWindows版 ズバロプロ野球'00 "
            "のチームデータのテキストファイルではありません。"
            "\ndidirade-convert: "
                + (dir / "none.txt").string() + ": ファイルが見つかりません\n"},
        {"check of a device that never ends", {"--check", "/dev/zero"}, 1, "",
            "didirade-convert: /dev/zero: ファイルではなくデバイスです\n"},
        {"check of a valid file", {"--check", valid}, 0, "正しい", ""},
        {"check of an invalid file", {"--check", invalid}, 1, "", "不正です。\nWindows版"},
        {"check lists the problems", {"--check", invalid}, 1, "", "チーム"},
        {"one file only", {valid}, 64, "", "使い方"},
        {"unknown option", {"--fast", valid, (dir / "o.txt").string()}, 64, "", "--fast"},
        {"help", {"--help"}, 0, "didirade-convert --check INPUT", ""},
        {"version", {"--version"}, 0, "0.1.1", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const test::ConvertRun run = RunConvert(dir, c.arguments);
        EXPECT_EQ(run.status, c.status) << run.out << run.err;
        EXPECT_TRUE(contains(run.out, c.inOut)) << run.out;
        EXPECT_TRUE(contains(run.err, c.inErr)) << run.err;
        EXPECT_FALSE(contains(run.out + run.err, "\r"));
    }
    EXPECT_EQ(ReadBytes(dir / "kept.txt"), "kept");
}

TEST(ConvertCommand, ParsesItsArguments)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> arguments;
        cli::Action action;
    };
    const Case cases[] = {
        {"two files", {"a", "b"}, cli::Action::Convert},
        {"options anywhere", {"a", "--cut-uniform", "b"}, cli::Action::Convert},
        {"file named like an option after --", {"--", "-a", "b"}, cli::Action::Convert},
        {"three files", {"a", "b", "c"}, cli::Action::Usage},
        {"check with two files", {"--check", "a", "b"}, cli::Action::Usage},
        {"check with a rule", {"--check", "--cut-uniform", "a"}, cli::Action::Usage},
        {"nothing", {}, cli::Action::Usage},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cli::ParseCommandLine(c.arguments).action, c.action);
    }
    const auto command = cli::ParseCommandLine({"--", "-a", "b"});
    EXPECT_EQ(command.input, "-a");
    EXPECT_EQ(command.output, "b");
}

} // namespace
} // namespace didirade
