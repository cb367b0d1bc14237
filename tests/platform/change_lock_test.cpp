#include "platform/change_lock.h"

#include "file_bytes.h"
#include "file_error_printer.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#ifndef _WIN32
#include "child_process.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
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

#endif

} // namespace
} // namespace didirade
