// Runs the real didirade-convert program, as a user or a script would.
#include "cli/command_line.h"

#include "file_bytes.h"
#include "team_text_builder.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace didirade {
namespace {

using test::ReadBytes;
using test::WriteBytes;

struct CommandRun
{
    int status = -1;
    std::string out;
    std::string err;
};

CommandRun runConvert(const test::TempDir &dir, std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), DIDIRADE_CONVERT_EXE);
    std::vector<char *> argv;
    for (auto &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const std::string outPath = (dir / "stdout").string();
    const std::string errPath = (dir / "stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(
        &actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(
        &actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    CommandRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadBytes(outPath);
    run.err = ReadBytes(errPath);
    return run;
}

bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

TEST(ConvertCommand, ConvertsTheSampleIntoFiveHundredFourLines)
{
    test::TempDir dir;
    const CommandRun run = runConvert(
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
            "出力に失敗しました。"},
        {"output is a folder", {valid, dir.path().string()}, 2, "", "出力に失敗しました。"},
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
        const CommandRun run = runConvert(dir, c.arguments);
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
