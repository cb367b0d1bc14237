// didirade-convert where users' machines get rough: pipes, signals, limits.
#include "child_process.h"
#include "convert_process.h"
#include "file_bytes.h"
#include "shared_folder.h"
#include "team_text_builder.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

namespace didirade {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

std::vector<std::string> namesIn(const fs::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A fielder's or a pitcher's data line of the test file, not a header.
bool isPlayerLine(const std::u16string &line)
{
    const bool fielder = !line.starts_with(u';') && line.find(u" 野手") == 1;
    return fielder || line.starts_with(u"P 投手");
}

// A valid file whose older layout takes some megabytes: the index values, which the layout
// writes whole, are made long.
std::string largeValidFile()
{
    test::Lines lines = test::ValidTeamFile();
    for (auto &line : lines) {
        if (isPlayerLine(line))
            line += std::u16string(30000, u'7');
    }
    return test::ToFileBytes(lines);
}

TEST(ConvertRobustness, APipeGivesTheVerdictOfTheFileItself)
{
    test::TempDir dir;
    test::Lines eleven = test::ValidTeamFile();
    eleven.resize(eleven.size() - test::kBlockLineCount);
    WriteBytes(dir / "valid.txt", test::ToFileBytes(test::ValidTeamFile()));
    WriteBytes(dir / "eleven.txt", test::ToFileBytes(eleven));
    const char *forms[] = {
        R"("$0" --check <(cat "$1"))",
        R"("$0" --check <(sleep 0.3; cat "$1"))",
        R"("$0" --check <(head -c 1000 "$1"; sleep 0.2; tail -c +1001 "$1"))",
        R"(cat "$1" | "$0" --check /dev/stdin)",
        R"((sleep 0.3; cat "$1") | "$0" --check /dev/stdin)",
        R"((sleep 0.3; cat "$1") | "$0" --check -)",
        R"("$0" --check - < "$1")",
    };
    for (const char *file : {"valid.txt", "eleven.txt"}) {
        const std::string path = (dir / file).string();
        const int verdict = test::RunConvert(dir, {"--check", path}).status;
        ASSERT_EQ(verdict, std::string(file) == "valid.txt" ? 0 : 1);
        for (const char *form : forms) {
            SCOPED_TRACE(std::string(file) + ": " + form);
            for (int run = 0; run < 3; ++run)
                EXPECT_EQ(test::RunShell(form, {path}), verdict);
        }
    }
}

// Whether the folder's file system gives unnamed files; without them the new content has a name
// while it is written.
bool hasUnnamedFiles(const fs::path &folder)
{
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

TEST(ConvertRobustness, KilledAtAnyMomentLeavesTheOldOrTheNewOutputAndNothingElse)
{
    test::TempDir logs;
    test::TempDir work;
    const fs::path input = work / "teams00.txt";
    const fs::path output = work / "teams.txt";
    WriteBytes(input, largeValidFile());

    // The new bytes, and how long the quickest of a few undisturbed runs takes: kills are spread
    // over that time, so that most land while the converter works.
    test::TempDir reference;
    auto runTime = std::chrono::steady_clock::duration::max();
    for (int run = 0; run < 3; ++run) {
        const auto started = std::chrono::steady_clock::now();
        ASSERT_EQ(
            test::RunConvert(logs, {input.string(), (reference / "old.txt").string()}).status, 0);
        runTime = std::min(runTime, std::chrono::steady_clock::now() - started);
    }
    const std::string newBytes = ReadBytes(reference / "old.txt");
    ASSERT_GT(newBytes.size(), 5u << 20);
    const std::string oldBytes = "the old output\r\n";
    const std::vector<std::string> expectedNames {"teams.txt", "teams00.txt"};
    const bool unnamed = hasUnnamedFiles(work.path());

    std::mt19937 random(20261212);
    std::uniform_int_distribution<std::int64_t> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(runTime).count());
    for (const int signal : {SIGKILL, SIGTERM}) {
        const int wanted = signal == SIGKILL ? 40 : 20;
        int interrupted = 0;
        for (int run = 0; interrupted < wanted && run < 10 * wanted; ++run) {
            SCOPED_TRACE(testing::Message() << "signal " << signal << ", run " << run);
            WriteBytes(output, oldBytes);
            const pid_t pid = test::StartConvert(logs, {input.string(), output.string()});
            std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
            ::kill(pid, signal);
            const test::ConvertRun result = test::WaitConvert(pid, logs);
            interrupted += result.signal == signal ? 1 : 0;

            const std::string bytes = ReadBytes(output);
            EXPECT_TRUE(bytes == oldBytes || bytes == newBytes) << bytes.size() << " bytes";
            std::vector<std::string> names = namesIn(work.path());
            if (signal == SIGKILL) {
                // Nothing can act on SIGKILL. Killed between naming its complete copy and
                // renaming it over the output, a writer leaves that copy; where the file system
                // has no unnamed files, the named one it was writing. The next write removes it.
                std::erase_if(names, [&](const std::string &name) {
                    return name.starts_with(".didirade-")
                        && (!unnamed || ReadBytes(work / name) == newBytes);
                });
            }
            EXPECT_EQ(names, expectedNames);
        }
        EXPECT_EQ(interrupted, wanted) << "kills must land while the converter works";
        // A whole run clears what a killed one left.
        ASSERT_EQ(test::RunConvert(logs, {input.string(), output.string()}).status, 0);
        EXPECT_EQ(namesIn(work.path()), expectedNames);
        EXPECT_EQ(ReadBytes(output), newBytes);
    }
}

TEST(ConvertRobustness, AFileSizeLimitIsAnOrdinaryWriteFailure)
{
    test::TempDir logs;
    test::TempDir work;
    WriteBytes(work / "teams00.txt", test::ToFileBytes(test::ValidTeamFile()));
    WriteBytes(work / "teams.txt", "the old output");
    const std::string output = (work / "teams.txt").string();
    const test::ConvertRun run = test::RunConvert(logs, {(work / "teams00.txt").string(), output},
        {.fileSize = 10240, .addressSpace = std::nullopt});
    EXPECT_EQ(run.signal, 0) << "SIGXFSZ must not end the program";
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(
        test::Contains(run.err, "didirade-convert: " + output + ": ファイルが大きすぎます\n"))
        << run.err;
    EXPECT_EQ(ReadBytes(output), "the old output");
    EXPECT_EQ(namesIn(work.path()), (std::vector<std::string> {"teams.txt", "teams00.txt"}));
}

TEST(ConvertRobustness, AnotherUsersLinkInASharedFolderIsNotFollowed)
{
    // As /tmp/x made by another user: a link to root's notes, and one to where nothing is yet.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make another user's link";
    test::TempDir logs;
    test::TempDir work;
    WriteBytes(work / "teams00.txt", test::ToFileBytes(test::ValidTeamFile()));
    WriteBytes(work / "notes.txt", "root's notes");
    fs::create_directory(work / "tmp");
    ASSERT_EQ(::chmod((work / "tmp").c_str(), 01777), 0);
    for (const char *link : {"x", "dangling"}) {
        SCOPED_TRACE(link);
        const fs::path path = work / "tmp" / link;
        fs::create_symlink(work / (link == std::string("x") ? "notes.txt" : "new.txt"), path);
        ASSERT_EQ(::lchown(path.c_str(), 65534, 65534), 0);

        const test::ConvertRun run
            = test::RunConvert(logs, {(work / "teams00.txt").string(), path.string()});

        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(test::Contains(run.err,
            "didirade-convert: " + path.string()
                + ": 共有フォルダにあるほかのユーザーのシンボリックリンク「" + path.string()
                + "」はたどりません。ファイルの実際のパスを指定してください\n"))
            << run.err;
    }
    EXPECT_EQ(ReadBytes(work / "notes.txt"), "root's notes");
    EXPECT_EQ(namesIn(work.path()), (std::vector<std::string> {"notes.txt", "teams00.txt", "tmp"}));
}

// A folder that a group shares (2775), owned by one member: another member's link at the output,
// or to a folder on the way, fails the conversion for the victim and for root, naming the link;
// the victim's own link is followed.
TEST(ConvertRobustness, AnotherMembersLinkInAGroupsFolderIsNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make other users' links and run as them";
    using test::kAttacker, test::kGroup, test::kVictim;
    test::TempDir logs;
    test::TempDir work;
    const std::optional<test::GroupFolder> made = test::MakeGroupFolder(work.path());
    ASSERT_TRUE(made);
    const auto &[group, home, precious] = *made;
    ASSERT_EQ(::chmod(logs.path().c_str(), 0777), 0);
    // The build may stand in a folder only root may enter, as a fresh clone in mktemp's does.
    const fs::path program = work / "didirade-convert";
    fs::copy_file(DIDIRADE_CONVERT_EXE, program);
    ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
    const int reachable = test::RunInChild([&] {
        return test::BecomeGroupMember(kVictim, kGroup) && ::access(program.c_str(), X_OK) == 0
            ? 0
            : test::kCannotProvoke;
    });
    if (reachable != 0)
        GTEST_SKIP() << "another user cannot reach " << work.path();
    WriteBytes(work / "teams00.txt", test::ToFileBytes(test::ValidTeamFile()));
    ASSERT_TRUE(test::PlantLink(precious, group / "out.txt", kAttacker));
    ASSERT_TRUE(test::PlantLink(home, group / "way", kAttacker));
    ASSERT_TRUE(test::PlantLink(precious, group / "mine.txt", kVictim));

    struct Case
    {
        const char *name;
        fs::path output;
        fs::path refusedLink; // empty: followed
        bool asRoot;
    };
    const Case cases[] = {
        {"another member's link, as the victim", group / "out.txt", group / "out.txt", false},
        {"another member's link, as root", group / "out.txt", group / "out.txt", true},
        {"another member's folder on the way, as the victim", group / "way" / "new.txt",
            group / "way", false},
        {"the victim's own link, as the victim", group / "mine.txt", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(precious, "victim's own");
        ASSERT_EQ(::chown(precious.c_str(), kVictim, kVictim), 0);
        test::ChildLimits limits;
        limits.program = program.string();
        if (!c.asRoot) {
            limits.user = kVictim;
            limits.group = kGroup;
        }
        const test::ConvertRun run
            = test::RunConvert(logs, {(work / "teams00.txt").string(), c.output.string()}, limits);
        if (c.refusedLink.empty()) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_NE(ReadBytes(precious), "victim's own");
            continue;
        }
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(test::Contains(run.err,
            "didirade-convert: " + c.output.string()
                + ": 共有フォルダにあるほかのユーザーのシンボリックリンク「"
                + c.refusedLink.string() + "」はたどりません"))
            << run.err;
        EXPECT_EQ(ReadBytes(precious), "victim's own");
        EXPECT_EQ(namesIn(home), std::vector<std::string> {"precious.txt"});
    }
}

TEST(ConvertRobustness, AReaderThatWentAwayIsAnOrdinaryWriteFailure)
{
    test::TempDir logs;
    const test::ConvertRun run
        = test::RunConvert(logs, {test::ExampleFile("sample-00.txt").string(), "-"}, {},
            {.input = {}, .outputReaderGone = true});
    EXPECT_EQ(run.signal, 0) << "SIGPIPE must not end the program";
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(
        test::Contains(run.err, "出力に失敗しました。\ndidirade-convert: -: 書き込めませんでした"))
        << run.err;
}

TEST(ConvertRobustness, RunningOutOfMemoryIsNotCalledAProblemOfTheFile)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
#else
    // Long names in every record: a table of some 40 MB from a file of 20 MB.
    test::TempDir logs;
    test::TempDir work;
    test::Lines lines = test::ValidTeamFile();
    for (auto &line : lines) {
        if (isPlayerLine(line))
            line.insert(line.find(u"手") + 1, std::u16string(60000, u'x'));
    }
    const std::string input = (work / "teams00.txt").string();
    WriteBytes(input, test::ToFileBytes(lines));
    const test::ConvertRun run = test::RunConvert(
        logs, {"--check", input}, {.fileSize = std::nullopt, .addressSpace = 32u << 20});
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_TRUE(test::Contains(run.err, "didirade-convert: " + input + ": メモリが足りません\n"))
        << run.err;
    EXPECT_FALSE(test::Contains(run.err, "不正です")) << run.err;
    EXPECT_FALSE(test::Contains(run.err, "出力に失敗しました")) << "a check writes nothing";
#endif
}

} // namespace
} // namespace didirade
