/*
 * Checks ReplaceFileContents, which writes new content to a path and returns whether it succeeded.
 * Each test works in a fresh TempDir and reads the content back with ReadBytes. It also counts the
 * folder's entries with EntriesIn, so a leftover temporary file would show up as an extra entry.
 * Failures are forced by a missing parent folder, a directory in the way, a read-only file written
 * by a non-root child process, and a file-size limit below the new content's length.
 */
#include "text/file_replace.h"

#include "file_bytes.h"
#include "file_size_limit.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace didirade {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

TEST(ReplaceFileContents, CreatesAMissingFile)
{
    TempDir dir;
    ASSERT_TRUE(ReplaceFileContents(dir / "out.txt", "new\r\n"));
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "new\r\n");
    // One entry means the new file is all the call left behind.
    EXPECT_EQ(test::EntriesIn(dir.path()), 1u);
}

TEST(ReplaceFileContents, ReplacesAnExistingFileAndKeepsItsPermissions)
{
    TempDir dir;
    WriteBytes(dir / "out.txt", "old content that is longer");
    // An uncommon mode, owner read-write plus group read, so a replacement that fell back to
    // default permissions would be caught by the check below.
    fs::permissions(
        dir / "out.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(ReplaceFileContents(dir / "out.txt", "new"));
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "new");
    EXPECT_EQ(fs::status(dir / "out.txt").permissions(),
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(test::EntriesIn(dir.path()), 1u);
}

TEST(ReplaceFileContents, WritesThroughASymbolicLink)
{
    TempDir dir;
    WriteBytes(dir / "real.txt", "old");
    // The link's target is relative, so it resolves inside the temporary folder.
    fs::create_symlink("real.txt", dir / "link.txt");
    ASSERT_TRUE(ReplaceFileContents(dir / "link.txt", "new"));
    // The link must survive as a link; only the file it points at receives the new bytes.
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(ReadBytes(dir / "real.txt"), "new");
}

TEST(ReplaceFileContents, FailsWithoutTouchingAnything)
{
    TempDir dir;
    fs::create_directory(dir / "folder");
    // A missing parent folder is a failure, and the call must not create it.
    EXPECT_FALSE(ReplaceFileContents(dir / "missing" / "out.txt", "new"));
    EXPECT_FALSE(fs::exists(dir / "missing"));
    // A directory at the path is a failure too; it must stay an empty directory, with nothing
    // added beside it.
    EXPECT_FALSE(ReplaceFileContents(dir / "folder", "new"));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_EQ(test::EntriesIn(dir / "folder"), 0u);
    EXPECT_EQ(test::EntriesIn(dir.path()), 1u);
}

TEST(ReplaceFileContents, TakesTheLongestNamesTheSystemAllows)
{
    TempDir dir;
    // 255 one-byte characters, the full name length this test relies on, with no room to spare.
    const std::string longest(255, 'n');
    ASSERT_TRUE(ReplaceFileContents(dir / longest, "new"));
    EXPECT_EQ(ReadBytes(dir / longest), "new");
}

TEST(ReplaceFileContents, LeavesAReadOnlyFileAlone)
{
    // Root may write anything, so the write runs as an ordinary user in a child process.
    TempDir dir;
    // The folder is opened to everyone so the child may create files in it; only the file's own
    // read-only mode can then stop the write.
    fs::permissions(dir.path(), fs::perms::all);
    WriteBytes(dir / "ro.txt", "protected");
    fs::permissions(
        dir / "ro.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only a root parent needs to drop privileges. The group is set first, because after
        // setuid a non-root process can no longer change it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        // _exit ends the child without running the test framework's exit handlers a second time;
        // status 0 means the call refused.
        _exit(ReplaceFileContents(dir / "ro.txt", "new") ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the read-only file was replaced; 2: no ordinary user";
    EXPECT_EQ(ReadBytes(dir / "ro.txt"), "protected");
    EXPECT_EQ(test::EntriesIn(dir.path()), 1u);
}

TEST(ReplaceFileContents, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    TempDir dir;
    WriteBytes(dir / "out.txt", "old");
    bool replaced = true;
    {
        // The 1024-byte limit lies below the 4096 bytes written, so the write fails part way, and
        // active() confirms the limit really took hold. The block ends the limit object's life
        // before the file is read back.
        const test::FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.active());
        replaced = ReplaceFileContents(dir / "out.txt", std::string(4096, 'x'));
    }

    EXPECT_FALSE(replaced);
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "old");
    // Still one entry: no half-written temporary is left behind.
    EXPECT_EQ(test::EntriesIn(dir.path()), 1u);
}

} // namespace
} // namespace didirade
