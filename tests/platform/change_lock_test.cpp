#include "platform/change_lock.h"

#include "file_bytes.h"
#include "file_error_printer.h"
#include "settings/ini_access.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#ifndef _WIN32
#include "child_process.h"
#include "shared_folder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace didirade {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// A lock held elsewhere is waited for about two seconds: more than a moment, far less than a
// hang, even on a slow machine.
constexpr auto kWaitedAtLeast = std::chrono::milliseconds(1500);
constexpr auto kWaitedAtMost = std::chrono::seconds(5);

TEST(ChangeLock, AHolderElsewhereMakesItBusyAfterAShortWait)
{
    TempDir dir;
    WriteBytes(dir / "Didirade.ini", "[Option]\r\n");
    std::optional<FileError> error;
    auto waited = std::chrono::steady_clock::duration::zero();
    const ChangeLock held(dir / "Didirade.ini");
    ASSERT_EQ(held.error(), std::nullopt);
    // From another thread, as a lock of the same program on Windows is its own again.
    std::thread([&] {
        const auto start = std::chrono::steady_clock::now();
        const ChangeLock second(dir / "Didirade.ini");
        waited = std::chrono::steady_clock::now() - start;
        error = second.error();
    }).join();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->fault, FileFault::Busy);
    EXPECT_EQ(error->path, dir / "Didirade.ini");
    EXPECT_GE(waited, kWaitedAtLeast);
    EXPECT_LT(waited, kWaitedAtMost);
}

TEST(ChangeLock, LeavesNoFileOfItsOwnBehind)
{
    TempDir dir;
    {
        const ChangeLock lock(dir / "Didirade.ini");
        ASSERT_EQ(lock.error(), std::nullopt);
    }
    EXPECT_EQ(test::EntriesIn(dir.path()), 0u);
}

#ifndef _WIN32

TEST(ChangeLock, ASettingsFileThatIsALinkToNothingYetIsMadeWhereTheLinkPoints)
{
    TempDir dir;
    fs::create_directory(dir / "real");
    fs::create_symlink("real/Didirade.ini", dir / "Didirade.ini");
    {
        const ChangeLock lock(dir / "Didirade.ini");
        ASSERT_EQ(lock.error(), std::nullopt);
        EXPECT_TRUE(fs::exists(dir / "real" / "Didirade.ini"));
    }
    EXPECT_TRUE(fs::is_symlink(dir / "Didirade.ini")) << "the link stays";
    EXPECT_EQ(test::EntriesIn(dir / "real"), 0u) << "the file made for the lock goes";
}

TEST(ChangeLock, AnotherProgramsLockMakesItBusyAfterAShortWait)
{
    TempDir dir;
    WriteBytes(dir / "Didirade.ini", "[Option]\r\nCutUniform=1\r\n");
    std::optional<FileError> error;
    auto waited = std::chrono::steady_clock::duration::zero();
    {
        const test::WriteLockHolder holder(dir / "Didirade.ini");
        ASSERT_TRUE(holder.held());
        const auto start = std::chrono::steady_clock::now();
        error = ChangeLock(dir / "Didirade.ini").error();
        waited = std::chrono::steady_clock::now() - start;
    }

    ASSERT_TRUE(error);
    EXPECT_EQ(error->fault, FileFault::Busy);
    EXPECT_GE(waited, kWaitedAtLeast);
    EXPECT_LT(waited, kWaitedAtMost);
    EXPECT_EQ(ReadBytes(dir / "Didirade.ini"), "[Option]\r\nCutUniform=1\r\n");
    EXPECT_EQ(ChangeLock(dir / "Didirade.ini").error(), std::nullopt) << "free again";
}

TEST(ChangeLock, AUserWhoMayNotWriteTheFileCannotHoldItUp)
{
    // Another user who may read the folder and the file takes the locks any reader can, on both,
    // and holds them. (A read lock, which a reader may take too, is waited for as any other, so
    // that two changes of ours never overlap; it makes a change busy, never hang.)
    TempDir dir;
    fs::permissions(dir.path(), fs::perms(0755));
    WriteBytes(dir / "Didirade.ini", "[Option]\r\n");
    fs::permissions(dir / "Didirade.ini", fs::perms(0644));
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(done[1]); // else its own copy would keep the read below from ever ending
        char held = 'x';
        if (test::BecomeOrdinaryUser() && ::geteuid() != 0) {
            const int folder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
            const int file = ::open((dir / "Didirade.ini").c_str(), O_RDONLY);
            held = ::flock(folder, LOCK_EX) == 0 && ::flock(file, LOCK_EX) == 0 ? 'y' : 'n';
        }
        [[maybe_unused]] const auto told = ::write(ready[1], &held, 1);
        char byte;
        [[maybe_unused]] const auto ended = ::read(done[0], &byte, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(done[0]);
    char held = 'n';
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    if (held == 'x') {
        ::close(done[1]);
        ::waitpid(child, nullptr, 0);
        GTEST_SKIP() << "no other user to run as";
    }
    ASSERT_EQ(held, 'y') << "the other user's locks";

    const ChangeLock lock(dir / "Didirade.ini");
    const std::optional<FileError> error = lock.error();
    ::close(done[1]);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(error, std::nullopt);
}

// The settings save in a sticky folder that everyone may write, whatever the system's protection
// of links there says (fs.protected_symlinks): it reaches Didirade.ini as a write does, so another
// user's link is refused, dangling or not, and nothing but a regular file is opened for writing.
// Run by root and by an ordinary user.
TEST(WriteIniStr, ReachesTheSettingsFileAsAWriteDoes)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make another user's link and run as another user";
    using test::kAttacker, test::kVictim;
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directory(elsewhere);
    ASSERT_EQ(::chmod(elsewhere.c_str(), 01777), 0);
    struct Case
    {
        const char *name;
        std::function<void(const fs::path &ini, uid_t runner)> plant;
        FileFault fault;
        bool linkNamed; // the error names the link at Didirade.ini
    };
    const auto link = [](const fs::path &target, const fs::path &at, uid_t owner) {
        ASSERT_TRUE(test::PlantLink(target, at, owner));
    };
    const Case cases[] = {
        {"another user's dangling link",
            [&](const fs::path &ini, uid_t) { link(elsewhere / "made.ini", ini, kAttacker); },
            FileFault::ForeignLink, true},
        {"another user's link to a device",
            [&](const fs::path &ini, uid_t) { link("/dev/null", ini, kAttacker); },
            FileFault::ForeignLink, true},
        {"our own link to a device",
            [&](const fs::path &ini, uid_t runner) { link("/dev/null", ini, runner); },
            FileFault::Device, false},
        {"a named pipe",
            [](const fs::path &ini, uid_t runner) {
                ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0);
                ASSERT_EQ(::chown(ini.c_str(), runner, runner), 0);
            },
            FileFault::NotRegular, false},
    };
    int n = 0;
    for (const uid_t runner : {kVictim, uid_t {0}}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(runner == 0 ? "as root: " : "as a user: ") + c.name);
            const fs::path shared = dir / ("shared" + std::to_string(++n));
            fs::create_directory(shared);
            ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
            const fs::path ini = shared / "Didirade.ini";
            c.plant(ini, runner);
            const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            ASSERT_GE(watch, 0);
            ASSERT_GE(::inotify_add_watch(watch, elsewhere.c_str(), IN_CREATE | IN_DELETE), 0);
            const auto saved = [&] {
                const std::optional<FileError> error
                    = WriteIniStr(u"Option", u"CutUniform", u"1", ini);
                return error && error->fault == c.fault && error->path == ini
                        && error->link == (c.linkNamed ? ini : fs::path())
                    ? 0
                    : 1;
            };
            EXPECT_EQ(runner == 0 ? saved() : test::RunInChild([&] {
                return ::setgid(kVictim) == 0 && ::setuid(kVictim) == 0 ? saved() : 2;
            }),
                0);
            EXPECT_EQ(test::EntriesIn(shared), 1u);
            // Nothing was made there even for a moment, as a lock made through the link would.
            char event[4096];
            EXPECT_LT(::read(watch, event, sizeof event), 0) << "made or removed in elsewhere";
            ::close(watch);
        }
    }
}

#endif

} // namespace
} // namespace didirade
