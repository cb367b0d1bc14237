/*
 * Exercises ReplaceFileContents, which puts new bytes at a path by writing a temporary beside the
 * target and moving it into place, together with its helpers MayFollowLink, TemporaryName and
 * IsTemporaryName. The parameterised suite runs each shared case once per TemporaryKind, so the
 * unnamed and the named temporary must meet the same expectations. Cases that need another user, a
 * tiny file system or a signal do the work in a child process (RunInChild or fork), turn its exit
 * status into the verdict, and skip when the host cannot provoke the condition. Many tests end by
 * counting directory entries, so a temporary left behind or a file made where none belongs fails
 * them.
 */
#include "platform/file_replace.h"

#include "platform/temporary_name.h"

#include "child_process.h"
#include "file_bytes.h"
#include "file_error_printer.h"
#include "file_size_limit.h"
#include "shared_folder.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

namespace didirade {
namespace {

namespace fs = std::filesystem;
using detail::TemporaryKind;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Both ways of holding the new content must behave alike; file systems without unnamed files
// get the named one.
class ReplaceFileContentsBothWays : public ::testing::TestWithParam<TemporaryKind>
{
protected:
    // Forwards to detail::ReplaceFileContents with the kind this instantiation was given, so every
    // TEST_P body runs twice, once per kind.
    std::optional<FileError> replace(const fs::path &target, std::string_view bytes)
    {
        return detail::ReplaceFileContents(target, bytes, GetParam());
    }
};

// The third argument turns each parameter into the test name's suffix, giving names such as
// Kinds/ReplaceFileContentsBothWays.CreatesAMissingFile/Named.
INSTANTIATE_TEST_SUITE_P(Kinds, ReplaceFileContentsBothWays,
    ::testing::Values(TemporaryKind::Unnamed, TemporaryKind::Named),
    [](const auto &param) { return param.param == TemporaryKind::Unnamed ? "Unnamed" : "Named"; });

TEST_P(ReplaceFileContentsBothWays, CreatesAMissingFile)
{
    TempDir dir;
    // The carriage return checks that the bytes land unchanged, with no line-ending translation.
    ASSERT_EQ(replace(dir / "out.txt", "new\r\n"), std::nullopt);
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "new\r\n");
    // A single entry means no temporary was left beside the new file.
    EXPECT_EQ(test::EntriesIn(dir.path()), 1u);
}

TEST_P(ReplaceFileContentsBothWays, ReplacesAnExistingFileAndKeepsItsPermissions)
{
    TempDir dir;
    // The old content is longer than the new, so an overwrite in place that did not truncate would
    // leave a tail, and the exact read of "new" below would fail.
    WriteBytes(dir / "out.txt", "old content that is longer");
    // The mode is set explicitly so the equality below shows the replacement carried it over
    // rather than leaving the temporary's own mode.
    fs::permissions(
        dir / "out.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(replace(dir / "out.txt", "new"), std::nullopt);
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "new");
    EXPECT_EQ(fs::status(dir / "out.txt").permissions(),
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(test::EntriesIn(dir.path()), 1u);
}

TEST_P(ReplaceFileContentsBothWays, WritesThroughSymbolicLinksEvenToAFileNotYetThere)
{
    TempDir dir;
    fs::create_directory(dir / "real");
    WriteBytes(dir / "real" / "old.txt", "old");
    // link.txt leads to an existing file, dangling.txt to a file not yet there, and chain.txt to
    // dangling.txt, so the second write must follow two links; relative targets resolve against
    // dir.
    fs::create_symlink("real/old.txt", dir / "link.txt");
    fs::create_symlink("real/target.txt", dir / "dangling.txt");
    fs::create_symlink("dangling.txt", dir / "chain.txt");

    ASSERT_EQ(replace(dir / "link.txt", "new"), std::nullopt);
    // Moving the temporary over link.txt itself would turn it into a regular file, so it must
    // still be a link.
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(ReadBytes(dir / "real" / "old.txt"), "new");

    // As `echo > dangling.txt` would: the link stays and the file it names appears.
    ASSERT_EQ(replace(dir / "chain.txt", "made"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(dir / "chain.txt"));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.txt"));
    EXPECT_EQ(ReadBytes(dir / "real" / "target.txt"), "made");
    // real holds old.txt and target.txt only, so no temporary stayed in the folder where the
    // content landed.
    EXPECT_EQ(test::EntriesIn(dir / "real"), 2u);
}

TEST_P(ReplaceFileContentsBothWays, SaysWhyAndTouchesNothing)
{
    TempDir dir;
    fs::create_directory(dir / "folder");
    WriteBytes(dir / "file.txt", "kept");
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink("loop.txt", dir / "loop.txt");
    fs::create_symlink("file.txt", dir / "file-link");
    struct Case
    {
        const char *name;
        fs::path target;
        FileFault fault;
        int systemCode;
    };
    // Faults that name a kind of file expect system code 0; the others expect the errno. A path
    // ending in "." or "/" must name a folder, so after a file it gives ENOTDIR, and "folder/.."
    // resolves to dir, itself a folder.
    const Case cases[] = {
        {"missing folder", dir / "missing" / "out.txt", FileFault::Missing, ENOENT},
        {"a folder", dir / "folder", FileFault::Folder, 0},
        {"a device", "/dev/null", FileFault::Device, 0},
        {"a named pipe", dir / "pipe", FileFault::NotRegular, 0},
        {"a file as a folder", dir / "file.txt" / "out.txt", FileFault::Other, ENOTDIR},
        {"a link to itself", dir / "loop.txt", FileFault::Other, ELOOP},
        {"a file with a dot after it", dir / "file.txt" / ".", FileFault::Other, ENOTDIR},
        {"a link to a file with a dot after it", dir / "file-link" / ".", FileFault::Other,
            ENOTDIR},
        {"a file with a slash after it", dir / "file.txt/", FileFault::Other, ENOTDIR},
        {"a missing name with a dot after it", dir / "missing" / ".", FileFault::Missing, ENOENT},
        {"a folder with a slash after it", dir / "folder/", FileFault::Folder, 0},
        {"a folder's parent", dir / "folder" / "..", FileFault::Folder, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto error = replace(c.target, "new");
        ASSERT_TRUE(error);
        EXPECT_EQ(error->fault, c.fault);
        EXPECT_EQ(error->systemCode, c.systemCode);
        EXPECT_EQ(error->access, FileAccess::Write);
        EXPECT_EQ(error->path, c.target) << "the path as given, not where links lead";
    }
    // Nothing was created on the way, not even the missing parent folder.
    EXPECT_FALSE(fs::exists(dir / "missing"));
    EXPECT_EQ(test::EntriesIn(dir / "folder"), 0u);
    EXPECT_EQ(ReadBytes(dir / "file.txt"), "kept");
    // The five entries are folder, file.txt, pipe, loop.txt and file-link, so no case added
    // anything.
    EXPECT_EQ(test::EntriesIn(dir.path()), 5u);
}

TEST_P(ReplaceFileContentsBothWays, FindsItsWayThroughDotsAndLinksOnTheWay)
{
    TempDir dir;
    fs::create_directories(dir / "a" / "b");
    // relative leads to a/b; absolute holds dir/a as an absolute path; a/back is resolved from
    // inside a, so "../relative/" reaches dir/relative and from there a/b.
    fs::create_symlink("a/b", dir / "relative");
    fs::create_symlink(dir / "a", dir / "absolute");
    fs::create_symlink("../relative/", dir / "a" / "back");
    struct Case
    {
        const char *name;
        fs::path path;
        fs::path lands; // where the content is found afterwards
    };
    // In "the parent of where a link leads", relative/.. lands in dir/a, not dir: the ".." is
    // taken after the link is followed, not by trimming the path as text.
    const Case cases[] = {
        {"dots", dir / "." / "a" / "." / "b" / ".." / "1.txt", dir / "a" / "1.txt"},
        {"a relative link to a folder", dir / "relative" / "2.txt", dir / "a" / "b" / "2.txt"},
        {"an absolute link to a folder", dir / "absolute" / "b" / "3.txt",
            dir / "a" / "b" / "3.txt"},
        {"a link back up, with a slash after it", dir / "absolute" / "back" / "4.txt",
            dir / "a" / "b" / "4.txt"},
        {"the parent of where a link leads", dir / "relative" / ".." / "5.txt",
            dir / "a" / "5.txt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(replace(c.path, c.name), std::nullopt);
        EXPECT_EQ(ReadBytes(c.lands), c.name);
    }
    EXPECT_EQ(test::EntriesIn(dir.path()), 3u);
    EXPECT_EQ(test::EntriesIn(dir / "a"), 4u);
    EXPECT_EQ(test::EntriesIn(dir / "a" / "b"), 3u);
}

TEST_P(ReplaceFileContentsBothWays, TakesTheLongestNamesTheSystemAllows)
{
    TempDir dir;
    // 255 characters is the most a single name may have on common Linux file systems, so this
    // passes only if the temporary's name does not grow from the target's.
    const std::string longest(255, 'n');
    ASSERT_EQ(replace(dir / longest, "new"), std::nullopt);
    EXPECT_EQ(ReadBytes(dir / longest), "new");
}

TEST_P(ReplaceFileContentsBothWays, WithoutPermissionLeavesEverythingAlone)
{
    // Root may write anything, so the writes run as an ordinary user in a child process.
    TempDir dir;
    // The directory must be enterable by the ordinary user the child becomes; fs::perms::all is
    // 0777.
    fs::permissions(dir.path(), fs::perms::all);
    fs::create_directory(dir / "closed");
    WriteBytes(dir / "ro.txt", "protected");
    // ro.txt can be read by its owner and others but written by no one.
    fs::permissions(dir / "ro.txt", fs::perms::owner_read | fs::perms::others_read);
    const fs::perms readAndEnter = fs::perms::owner_read | fs::perms::owner_exec
        | fs::perms::others_read | fs::perms::others_exec;
    // closed can be listed and entered but not written, so creating new.txt in it must fail.
    fs::permissions(dir / "closed", readAndEnter);
    const auto kind = GetParam();
    // The lambda's return value becomes the child's exit status; kCannotProvoke tells the parent
    // the host could not set up the case.
    const int status = test::RunInChild([&] {
        if (!test::BecomeOrdinaryUser())
            return test::kCannotProvoke;
        const auto readOnly = detail::ReplaceFileContents(dir / "ro.txt", "new", kind);
        const auto closed = detail::ReplaceFileContents(dir / "closed" / "new.txt", "new", kind);
        // Both writes must be refused, and both for want of permission, not for some other fault.
        const bool denied =
            [](const auto &error) { return error && error->fault == FileFault::PermissionDenied; }(
                readOnly)
            && closed && closed->fault == FileFault::PermissionDenied;
        return denied ? 0 : 1;
    });
    if (status == test::kCannotProvoke)
        GTEST_SKIP() << "no ordinary user to run as";
    EXPECT_EQ(status, 0) << "both writes must be refused for want of permission";
    EXPECT_EQ(ReadBytes(dir / "ro.txt"), "protected");
    // dir holds only ro.txt and closed, so neither refused write left a temporary.
    EXPECT_EQ(test::EntriesIn(dir.path()), 2u);
    EXPECT_EQ(test::EntriesIn(dir / "closed"), 0u);
}

TEST_P(ReplaceFileContentsBothWays, ASizeLimitFailsTheWriteAndKeepsTheOldFile)
{
    TempDir dir;
    WriteBytes(dir / "out.txt", "old");
    std::optional<FileError> error;
    {
        // The limit lasts only for this block, so the read and the count below run without it;
        // 4096 bytes cannot pass a 1024-byte limit.
        const test::FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.active());
        error = replace(dir / "out.txt", std::string(4096, 'x'));
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->fault, FileFault::TooLarge);
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "old");
    // One entry: the temporary of the failed write is gone and the old file is untouched.
    EXPECT_EQ(test::EntriesIn(dir.path()), 1u);
}

TEST_P(ReplaceFileContentsBothWays, AFullOrReadOnlyFileSystemIsNamed)
{
    struct Case
    {
        const char *name;
        bool readOnly;
        FileFault fault;
    };
    const Case cases[] = {
        {"disk full", false, FileFault::DiskFull},
        {"read-only file system", true, FileFault::ReadOnlyFileSystem},
    };
    const auto kind = GetParam();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The child mounts a 64 KiB file system over dir and writes 1 MiB, which cannot fit; with
        // the mount read-only the first refusal is ReadOnlyFileSystem instead. The child also
        // requires the mount to stay empty.
        const int status = test::RunInChild([&] {
            if (!test::MountSmallFileSystem(dir.path(), 64 * 1024, c.readOnly))
                return test::kCannotProvoke;
            const auto error
                = detail::ReplaceFileContents(dir / "out.txt", std::string(1 << 20, 'x'), kind);
            const bool named = error && error->fault == c.fault;
            return named && test::EntriesIn(dir.path()) == 0 ? 0 : 1;
        });
        // GTEST_SKIP returns from the whole test, so the remaining case is not tried either.
        if (status == test::kCannotProvoke)
            GTEST_SKIP() << "cannot mount a small file system here";
        EXPECT_EQ(status, 0);
    }
}

TEST(ReplaceFileContents, RemovesTemporariesThatNoWriterHolds)
{
    TempDir dir;
    WriteBytes(dir / ".didirade-123456.tmp", "left by a killed writer");
    WriteBytes(dir / ".didirade-654321.tmp", "still being written");
    WriteBytes(dir / ".didirade-notes.txt", "not ours");
    // A writer at work holds its temporary locked.
    const int held = ::open((dir / ".didirade-654321.tmp").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    // This is the public call, with no kind and no number source given.
    ASSERT_EQ(ReplaceFileContents(dir / "out.txt", "new"), std::nullopt);
    ::close(held);
    EXPECT_FALSE(fs::exists(dir / ".didirade-123456.tmp"));
    EXPECT_TRUE(fs::exists(dir / ".didirade-654321.tmp"));
    EXPECT_TRUE(fs::exists(dir / ".didirade-notes.txt"));
}

// Each run forks a child that replaces out.txt with 16 MiB over and over, kills it after a random
// 1 to 60 ms, and then requires out.txt to hold all the old or all the new bytes and to be the
// only entry.
TEST(ReplaceFileContents, TerminationWhileANamedTemporaryExistsRemovesIt)
{
    // The named way keeps its name for the whole write, so a signal at a random moment often
    // finds it there.
    const std::string newBytes(16 << 20, 'n');
    // A fixed seed makes the delays repeat from run to run, so a failure can be reproduced.
    std::mt19937 random(12345);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        for (int run = 0; run < 8; ++run) {
            SCOPED_TRACE(testing::Message() << "signal " << signal << ", run " << run);
            TempDir dir;
            WriteBytes(dir / "out.txt", "old");
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // A signal the test run inherited as ignored must still end the child; a hang
                // ends it too.
                std::signal(signal, SIG_DFL);
                ::alarm(30);
                // This loop never returns; the child ends only by the signal or by the alarm.
                for (;;)
                    detail::ReplaceFileContents(dir / "out.txt", newBytes, TemporaryKind::Named);
            }
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution(1000, 60000)(random)));
            ::kill(child, signal);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            // A normal exit after cleaning up would fail here: the child must end killed by the
            // very signal that was sent.
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
            const std::string bytes = ReadBytes(dir / "out.txt");
            EXPECT_TRUE(bytes == "old" || bytes == newBytes);
            EXPECT_EQ(test::EntriesIn(dir.path()), 1u);
        }
    }
}

constexpr uid_t kOtherUser = 65534; // nobody

// A symbolic link at `link` to `target`, owned by `owner`. Only root can give it to another user.
void MakeLink(const fs::path &target, const fs::path &link, uid_t owner = ::geteuid())
{
    // An ASSERT in a void helper returns only from the helper, so the calling test goes on after a
    // failure here.
    ASSERT_TRUE(test::PlantLink(target, link, owner)) << link;
}

TEST(ReplaceFileContents, FollowsLinksInSharedFoldersOnlyWhereTheSystemWould)
{
    // Giving a link to another user needs chown on the link, which only root may do.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make another user's link";
    TempDir dir;
    // As /tmp: sticky, and everyone may write. The second belongs to the other user.
    for (const char *name : {"shared", "theirs"}) {
        fs::create_directory(dir / name);
        // 01777 is sticky and writable by everyone.
        ASSERT_EQ(::chmod((dir / name).c_str(), 01777), 0);
    }
    // theirs belongs to the other user, so a link there owned by that user is the folder owner's
    // link.
    ASSERT_EQ(::chown((dir / "theirs").c_str(), kOtherUser, kOtherUser), 0);
    fs::create_directory(dir / "plain");
    fs::create_directory(dir / "real");
    MakeLink(dir / "victim.txt", dir / "shared" / "their-link", kOtherUser);
    MakeLink(dir / "made.txt", dir / "shared" / "their-dangling", kOtherUser);
    MakeLink(dir / "real", dir / "shared" / "their-folder", kOtherUser);
    // our-hop is ours in an unshared folder, but it leads to their-link in shared, so the refusal
    // must name that second link.
    MakeLink(dir / "shared" / "their-link", dir / "plain" / "our-hop");
    MakeLink(dir / "victim.txt", dir / "shared" / "our-link");
    MakeLink(dir / "victim.txt", dir / "plain" / "their-link", kOtherUser);
    MakeLink(dir / "victim.txt", dir / "theirs" / "owners-link", kOtherUser);

    struct Case
    {
        const char *name;
        fs::path path;
        fs::path refusedLink; // empty: followed, and the victim gets the content
    };
    const Case cases[] = {
        {"another user's link to our file", dir / "shared" / "their-link",
            dir / "shared" / "their-link"},
        {"another user's dangling link", dir / "shared" / "their-dangling",
            dir / "shared" / "their-dangling"},
        {"another user's link to a folder on the way", dir / "shared" / "their-folder" / "x.txt",
            dir / "shared" / "their-folder"},
        {"our link to another user's link", dir / "plain" / "our-hop",
            dir / "shared" / "their-link"},
        {"our own link", dir / "shared" / "our-link", {}},
        {"another user's link where the folder is not shared", dir / "plain" / "their-link", {}},
        {"the folder owner's link", dir / "theirs" / "owners-link", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The victim is rewritten before each case so that one case's write cannot hide another's.
        WriteBytes(dir / "victim.txt", "root's own");
        const auto error = ReplaceFileContents(c.path, "team data");
        if (c.refusedLink.empty()) {
            EXPECT_EQ(error, std::nullopt);
            EXPECT_EQ(ReadBytes(dir / "victim.txt"), "team data");
            continue;
        }
        ASSERT_TRUE(error);
        EXPECT_EQ(error->fault, FileFault::ForeignLink);
        EXPECT_EQ(error->path, c.path);
        EXPECT_EQ(error->link, c.refusedLink);
        EXPECT_EQ(ReadBytes(dir / "victim.txt"), "root's own");
    }
    // No file appeared through the refused dangling link, and nothing was made inside the folder
    // behind their-folder.
    EXPECT_FALSE(fs::exists(dir / "made.txt"));
    EXPECT_EQ(test::EntriesIn(dir / "real"), 0u);
}

// The parent watches dir for new entries and lstats the temporary the moment it appears; the 64
// MiB write keeps it there long enough to be caught. The temporary must be 0600, and afterwards an
// existing file keeps 0640 while a new one gets 0666.
TEST(ReplaceFileContents, ANamedTemporaryIsPrivateUntilItIsComplete)
{
    // Watched as it gets its name, with a umask that would leave a new file open to everyone.
    const std::string newBytes(64 << 20, 'n');
    for (const bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "replacing a file" : "a new file");
        TempDir dir;
        if (replacing) {
            WriteBytes(dir / "out.txt", "old");
            ASSERT_EQ(::chmod((dir / "out.txt").c_str(), 0640), 0);
        }
        const int watch = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, dir.path().c_str(), IN_CREATE), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::umask(0);
            const auto error
                = detail::ReplaceFileContents(dir / "out.txt", newBytes, TemporaryKind::Named);
            ::_exit(error ? 1 : 0);
        }
        std::optional<mode_t> seen;
        // The buffer is aligned for inotify_event so the casts below read aligned headers.
        alignas(inotify_event) char events[4096];
        pollfd waiting {watch, POLLIN, 0};
        // Each wait lasts at most 10 seconds, and the loop stops once a mode is seen, so a missed
        // temporary ends in the assertion below, not a hang.
        while (!seen && ::poll(&waiting, 1, 10000) == 1) {
            const ssize_t got = ::read(watch, events, sizeof events);
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(events + at);
                struct stat info
                {
                };
                // event->len is 0 when no name follows; lstat reports the entry itself, not what a
                // link there leads to.
                if (event->len > 0 && detail::IsTemporaryName(std::string_view(event->name))
                    && ::lstat((dir / event->name).c_str(), &info) == 0)
                    seen = info.st_mode & 07777;
                // Events vary in length: a fixed header followed by len bytes of padded name.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(watch);
        EXPECT_EQ(status, 0);
        ASSERT_TRUE(seen) << "the temporary was not caught while it had its name";
        EXPECT_EQ(*seen, 0600u);
        // A new file's mode follows the child's umask of 0.
        EXPECT_EQ(fs::status(dir / "out.txt").permissions(),
            replacing ? fs::perms(0640) : fs::perms(0666));
    }
}

TEST(ReplaceFileContents, PlantedNamesNeitherStopNorSlowAReplacement)
{
    // Another user fills the folder with names like our temporaries': every name earlier versions
    // could have drawn from 0 to 9999, as links to a file of ours, and one as a file of theirs.
    TempDir dir;
    WriteBytes(dir / "victim.txt", "kept");
    // Ten thousand links to victim.txt, named .didirade-000000.tmp through .didirade-009999.tmp,
    // all in the temporary style.
    char name[32];
    for (int i = 0; i < 10000; ++i) {
        std::snprintf(name, sizeof name, ".didirade-%06d.tmp", i);
        fs::create_symlink(dir / "victim.txt", dir / name);
    }
    const bool asRoot = ::geteuid() == 0;
    // Only root can give a file to another user, so the foreign regular file is planted only then.
    if (asRoot) {
        fs::remove(dir / ".didirade-000042.tmp");
        WriteBytes(dir / ".didirade-000042.tmp", "theirs");
        ASSERT_EQ(::chown((dir / ".didirade-000042.tmp").c_str(), kOtherUser, kOtherUser), 0);
    }
    for (const auto kind : {TemporaryKind::Unnamed, TemporaryKind::Named}) {
        for (const char *target : {"new.txt", "new.txt"}) { // made, then replaced
            // Each write must succeed without writing through a planted link.
            ASSERT_EQ(detail::ReplaceFileContents(dir / target, "new", kind), std::nullopt);
            EXPECT_EQ(ReadBytes(dir / target), "new");
        }
    }
    EXPECT_EQ(ReadBytes(dir / "victim.txt"), "kept");
    // 10002 is the 10000 planted names plus victim.txt and new.txt.
    EXPECT_EQ(test::EntriesIn(dir.path()), 10002u) << "every planted name is left alone";
    if (asRoot) {
        EXPECT_EQ(ReadBytes(dir / ".didirade-000042.tmp"), "theirs");
    }
}

// A folder that a group shares (2775, not sticky), owned by one member: another member's link at
// the output's name, or to a folder on the way, is refused for the victim who runs the conversion
// and for root; the victim's own links, the folder owner's and root's are followed.
TEST(ReplaceFileContents, InAGroupsFolderFollowsOnlyTheLinksItTrusts)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make other users' links and run as them";
    using test::kAttacker, test::kGroup, test::kVictim;
    // Each case of this test needs root to plant other users' links and to switch to the victim.
    TempDir dir;
    const std::optional<test::GroupFolder> made = test::MakeGroupFolder(dir.path());
    ASSERT_TRUE(made);
    // The group folder, the victim's home and the precious file inside it.
    const auto &[group, home, precious] = *made;
    MakeLink(precious, group / "out.txt", kAttacker);
    MakeLink(home, group / "way", kAttacker);
    MakeLink(precious, group / "victims.txt", kVictim);
    MakeLink(precious, group / "owners.txt", test::kFolderOwner);
    MakeLink(precious, group / "roots.txt", 0);

    struct Case
    {
        const char *name;
        fs::path path;
        fs::path refusedLink; // empty: followed, and precious.txt gets the content
    };
    // The victim also meets a link of its own; root's cases leave that one out, and its own link
    // is root's link.
    const Case asVictim[] = {
        {"another member's link at the output", group / "out.txt", group / "out.txt"},
        {"another member's link to a folder on the way", group / "way" / "new.txt", group / "way"},
        {"the victim's own link", group / "victims.txt", {}},
        {"the folder owner's link", group / "owners.txt", {}},
        {"root's link", group / "roots.txt", {}},
    };
    const Case asRoot[] = {
        {"another member's link at the output", group / "out.txt", group / "out.txt"},
        {"another member's link to a folder on the way", group / "way" / "new.txt", group / "way"},
        {"the folder owner's link", group / "owners.txt", {}},
        {"root's own link", group / "roots.txt", {}},
    };
    // Whether the write did what the case wants: 0 when it did.
    const auto tried = [&](const Case &c) {
        const auto error = ReplaceFileContents(c.path, "team data");
        if (c.refusedLink.empty())
            return !error && ReadBytes(precious) == "team data" ? 0 : 1;
        const bool refused = error && error->fault == FileFault::ForeignLink
            && error->path == c.path && error->link == c.refusedLink;
        return refused && ReadBytes(precious) == "victim's own" ? 0 : 1;
    };
    // Ownership is set back as well, so each case starts from a file the victim owns, whoever
    // wrote it last.
    const auto reset = [&] {
        WriteBytes(precious, "victim's own");
        ASSERT_EQ(::chown(precious.c_str(), kVictim, kVictim), 0);
    };
    for (const Case &c : asVictim) {
        SCOPED_TRACE(std::string("as the victim: ") + c.name);
        reset();
        // The child takes on the victim's identity within the group and reports the case's verdict
        // as its exit status.
        const int status = test::RunInChild([&] {
            if (!test::BecomeGroupMember(kVictim, kGroup))
                return test::kCannotProvoke;
            return tried(c);
        });
        EXPECT_EQ(status, 0);
    }
    for (const Case &c : asRoot) {
        SCOPED_TRACE(std::string("as root: ") + c.name);
        reset();
        // Root's cases run in this process, with no identity change.
        EXPECT_EQ(tried(c), 0);
    }
    // home holds only precious, and group only the five planted links, so nothing was made through
    // the refused links.
    EXPECT_EQ(test::EntriesIn(home), 1u);
    EXPECT_EQ(test::EntriesIn(group), 5u);
}

TEST(MayFollowLink, OnlyOursTheFolderOwnersOrRootsWhereOthersMayWrite)
{
    // The numbers are bare ids; us is passed as the caller in every case.
    constexpr unsigned us = 1000, them = 1001, owner = 1002, root = 0;
    struct Case
    {
        const char *name;
        unsigned folderMode, folderOwner, linkOwner;
        bool followed;
    };
    // The table shows the rule: where the group or others may write the folder, sticky or not, a
    // link is followed only if it belongs to the caller, the folder's owner or root; where only
    // the owner may write, every link is followed.
    const Case cases[] = {
        {"another user's link in /tmp", 01777, root, them, false},
        {"our own link in /tmp", 01777, root, us, true},
        {"the folder owner's link in /tmp", 01777, root, root, true},
        {"a link in another user's shared folder that is theirs", 01777, them, them, true},
        {"another member's link in a group's folder", 02775, owner, them, false},
        {"our own link in a group's folder", 02775, owner, us, true},
        {"the group folder owner's link", 02775, owner, owner, true},
        {"root's link in a group's folder", 02775, owner, root, true},
        {"sticky, but only the group may write", 01775, root, them, false},
        {"everyone may write, but not sticky", 0777, owner, them, false},
        {"only the owner may write", 0755, owner, them, true},
        {"the group may enter but not write", 02750, owner, them, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(detail::MayFollowLink(c.folderMode, c.folderOwner, c.linkOwner, us), c.followed);
    }
}

// A source of numbers counting up from 0, so the writer's first candidate names are known in
// advance; it is reset before each kind.
std::uint64_t g_nextNumber = 0;
std::uint64_t CountingNumbers()
{
    return g_nextNumber++;
}

TEST(ReplaceFileContents, NamesTakenByAnythingAreSkipped)
{
    // The first names the writer draws are taken: by links (one to a file of ours), a folder, a
    // named pipe, and, as root, another user's file.
    TempDir dir;
    WriteBytes(dir / "victim.txt", "kept");
    // name(n) is the temporary name the writer would form from number n.
    const auto name = [](std::uint64_t number) { return detail::TemporaryName<char>(number); };
    // The first five numbers are taken by a link to a file of ours, a dangling link, a folder, a
    // named pipe and a regular file; as root that file goes to another user, otherwise it is
    // removed so the count stays right.
    fs::create_symlink(dir / "victim.txt", dir / name(0));
    fs::create_symlink(dir / "nowhere", dir / name(1));
    fs::create_directory(dir / name(2));
    ASSERT_EQ(mkfifo((dir / name(3)).c_str(), 0600), 0);
    WriteBytes(dir / name(4), "theirs");
    if (::geteuid() == 0)
        ASSERT_EQ(::chown((dir / name(4)).c_str(), kOtherUser, kOtherUser), 0);
    else
        fs::remove(dir / name(4));
    const std::size_t planted = test::EntriesIn(dir.path());
    for (const auto kind : {TemporaryKind::Unnamed, TemporaryKind::Named}) {
        SCOPED_TRACE(kind == TemporaryKind::Unnamed ? "unnamed" : "named");
        WriteBytes(dir / "out.txt", "old");
        g_nextNumber = 0;
        // The fourth argument feeds the writer 0, 1, 2 and so on, making it try every planted name
        // before a free one.
        ASSERT_EQ(detail::ReplaceFileContents(dir / "out.txt", "new", kind, CountingNumbers),
            std::nullopt);
        EXPECT_EQ(ReadBytes(dir / "out.txt"), "new");
        // The only new entry is out.txt, and no temporary remains.
        EXPECT_EQ(test::EntriesIn(dir.path()), planted + 1) << "every planted name is left alone";
    }
    EXPECT_EQ(ReadBytes(dir / "victim.txt"), "kept");
    EXPECT_TRUE(fs::is_directory(dir / name(2)));
}

TEST(TemporaryName, TakesAllSixtyFourBitsAndStillKnowsTheFormerShortNames)
{
    EXPECT_EQ(
        detail::TemporaryName<char>(18446744073709551615u), ".didirade-18446744073709551615.tmp");
    EXPECT_EQ(detail::TemporaryName<char>(7), ".didirade-7.tmp");
    struct Case
    {
        std::string_view name;
        bool ours;
    };
    // A name is accepted with up to 20 digits, six-digit names included, and refused with 21
    // digits, none, a letter among them, no leading dot or another extension.
    const Case cases[] = {
        {".didirade-18446744073709551615.tmp", true},
        {".didirade-000042.tmp", true}, // left by an earlier version
        {".didirade-123456789012345678901.tmp", false}, // 21 digits
        {".didirade-.tmp", false},
        {".didirade-12a4.tmp", false},
        {"didirade-1234.tmp", false},
        {".didirade-1234.txt", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(detail::IsTemporaryName(c.name), c.ours);
    }
}

} // namespace
} // namespace didirade
