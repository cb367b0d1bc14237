/*
 * Exercises the settings API that works on files. GetIniStr and GetIniInt read one value or fall
 * back to a default given as text. IniSnapshot reads a file once and answers every later lookup
 * from that one reading. WriteIniStr and WriteIniStrs rewrite the file and return an error when
 * they cannot. The cases check that reading never creates or changes anything, that paths which
 * are not a regular file give defaults and stay untouched, that characters code page 932 cannot
 * hold are refused before any byte is written, and that failed or concurrent writes leave a whole
 * file and no temporary behind.
 */
#include "settings/ini_access.h"

#include "file_bytes.h"
#ifndef _WIN32
#include "file_size_limit.h"
#endif
#include "temp_dir.h"
#include "text/cp932.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <random>
#include <stdexcept>
#ifndef _WIN32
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

TEST(GetIniStr, GivesTheWholeValueOrTheDefault)
{
    // The 150 kanji take two bytes each in code page 932, so the value runs past 300 bytes and
    // must still come back whole. Its line also has no line end.
    const std::u16string longPath = u"/opt/" + std::u16string(150, u'編') + u"/editor";
    struct Case
    {
        const char *name;
        std::optional<std::string> file; // no file when empty
        std::u16string value;
    };
    const Case cases[] = {
        {"no file", std::nullopt, u"notepad.exe"},
        {"empty file", "", u"notepad.exe"},
        {"no section", "[Other]\r\nTextEditor=vi\r\n", u"notepad.exe"},
        {"no key", "[Option]\r\nCutUniform=1\r\n", u"notepad.exe"},
        {"empty value", "[Option]\r\nTextEditor=\r\n", u""},
        {"value", "[Option]\r\nTextEditor=vi\r\n", u"vi"},
        {"value of 300 bytes, not cut", "[Option]\r\nTextEditor=" + cp932::encode(longPath),
            longPath},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.file)
            WriteBytes(dir / "Didirade.ini", *c.file);
        EXPECT_EQ(
            GetIniStr(u"Option", u"TextEditor", u"notepad.exe", dir / "Didirade.ini"), c.value);
    }
}

TEST(GetIniInt, ReadsTheLeadingDecimalNumber)
{
    struct Case
    {
        const char *name;
        std::string line;
        std::int16_t value;
    };
    // Digits are read after optional blanks, quotes and one sign that must touch them, and reading
    // stops at the first other character. So 1.9 gives 1 and 0x10 gives 0. A value with no digits
    // gives 0, and only an empty value or a missing key takes the default, here 3. Leading zeros
    // do not count against the range.
    const Case cases[] = {
        {"digits", "CutUniform=2", 2},
        {"plus sign", "CutUniform=+7", 7},
        {"minus sign", "CutUniform=-1", -1},
        {"blanks around", "CutUniform = \t 42 \t", 42},
        {"in quotes", "CutUniform=\"5\"", 5},
        {"leading zeros", "CutUniform=000000000000000000000012", 12},
        {"trailing letters", "CutUniform=12abc", 12},
        {"decimal point", "CutUniform=1.9", 1},
        {"hexadecimal prefix", "CutUniform=0x10", 0},
        {"letters", "CutUniform=abc", 0},
        {"sign alone", "CutUniform=-", 0},
        {"blank after the sign", "CutUniform=- 5", 0},
        {"full-width digits", "CutUniform=" + cp932::encode(u"１"), 0},
        {"empty value takes the default", "CutUniform=", 3},
        {"missing key takes the default", "ConvertUniform=1", 3},
        {"largest", "CutUniform=32767", 32767},
        {"smallest", "CutUniform=-32768", -32768},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteBytes(dir / "Didirade.ini", "[Option]\r\n" + c.line + "\r\n");
        // The default is passed as text and parsed the same way as a value read from the file.
        EXPECT_EQ(GetIniInt(u"Option", u"CutUniform", u"3", dir / "Didirade.ini"), c.value);
    }
}

TEST(GetIniInt, ThrowsOverflowOutsideSixteenBits)
{
    struct Case
    {
        const char *name;
        std::string line;
        std::u16string defaultText;
    };
    // Numbers out of range throw instead of wrapping: 4294967296 is 2 to the 32nd, which a 32-bit
    // count would turn into 0. The last case has an empty line, so the key is missing, and the
    // default 40000, above 32767, is what overflows.
    const Case cases[] = {
        {"one above", "CutUniform=32768", u"0"},
        {"one below", "CutUniform=-32769", u"0"},
        {"what 32 bits would wrap to 0", "CutUniform=4294967296", u"0"},
        {"more digits than any integer", "CutUniform=" + std::string(40, '9'), u"0"},
        {"default out of range", "", u"40000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteBytes(dir / "Didirade.ini", "[Option]\r\n" + c.line + "\r\n");
        EXPECT_THROW(GetIniInt(u"Option", u"CutUniform", c.defaultText, dir / "Didirade.ini"),
            std::overflow_error);
    }
}

TEST(IniAccess, ReadingNeverCreatesOrChangesTheFile)
{
    TempDir dir;
    const fs::path file = dir / "Didirade.ini";
    // Reading a missing file returns defaults and does not create the file.
    GetIniStr(u"Option", u"TextEditor", u"notepad.exe", file);
    GetIniInt(u"Option", u"CutUniform", u"0", file);
    EXPECT_FALSE(fs::exists(file));

    // Mixed line ends and a comment make any rewrite show up in the bytes or in the modification
    // time.
    const std::string bytes = "; mine\n[Option]\nCutUniform=1\r\n";
    WriteBytes(file, bytes);
    const auto written = fs::last_write_time(file);
    GetIniStr(u"Option", u"TextEditor", u"notepad.exe", file);
    GetIniInt(u"Option", u"CutUniform", u"0", file);
    EXPECT_EQ(ReadBytes(file), bytes);
    EXPECT_EQ(fs::last_write_time(file), written);
    // A single entry means the reads left no other file, such as a lock or a temporary, beside the
    // settings.
    EXPECT_EQ(test::EntriesIn(dir.path()), 1u);
}

TEST(IniAccess, PathsThatAreNoFileGiveDefaultsAndAreLeftAlone)
{
    struct Case
    {
        const char *name;
        fs::path (*make)(const TempDir &dir);
    };
    // Each case builds a path that cannot hold a regular file. The entry count and file type taken
    // before the calls are compared afterwards.
    const Case cases[] = {
        {"folder missing", [](const TempDir &dir) { return dir / "missing" / "Didirade.ini"; }},
        {"a folder",
            [](const TempDir &dir) {
                fs::create_directory(dir / "Didirade.ini");
                return dir / "Didirade.ini";
            }},
#ifndef _WIN32
        {"a named pipe",
            [](const TempDir &dir) {
                // Opening a FIFO for reading waits for a writer, so this case would hang if the
                // reader opened it.
                EXPECT_EQ(::mkfifo((dir / "Didirade.ini").c_str(), 0600), 0);
                return dir / "Didirade.ini";
            }},
#endif
        {"below a file",
            [](const TempDir &dir) {
                // A regular file is used as a folder, so the path below it cannot exist.
                WriteBytes(dir / "file", "[Option]\r\n");
                return dir / "file" / "Didirade.ini";
            }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = c.make(dir);
        const std::size_t entries = test::EntriesIn(dir.path());
        // symlink_status looks at the entry itself, so a folder or FIFO replaced by a regular file
        // would show up as a changed type.
        const fs::file_type type = fs::symlink_status(file).type();

        EXPECT_EQ(GetIniStr(u"Option", u"TextEditor", u"notepad.exe", file), u"notepad.exe");
        EXPECT_EQ(GetIniInt(u"Option", u"ExeTextEditor", u"1", file), 1);
        // WriteIniStr returns an error when it fails, so true here means the failure is reported.
        EXPECT_TRUE(WriteIniStr(u"Option", u"TextEditor", u"vi", file)) << "says why it failed";

        EXPECT_EQ(test::EntriesIn(dir.path()), entries);
        EXPECT_EQ(fs::symlink_status(file).type(), type);
    }
}

TEST(IniSnapshot, TakesEveryKeyFromTheOneReading)
{
    TempDir dir;
    const fs::path file = dir / "Didirade.ini";
    WriteBytes(file, "[Option]\r\nCutUniform=1\r\nTextEditor=vi\r\n");
    // The snapshot reads the file once, here. The rewrite and the removal that follow change
    // nothing it answers, so ConvertUniform, absent at that reading, still takes its default of 7.
    const IniSnapshot settings(file);
    WriteBytes(file, "[Option]\r\nCutUniform=2\r\nTextEditor=emacs\r\nConvertUniform=3\r\n");

    EXPECT_EQ(settings.integer(u"Option", u"CutUniform", u"0"), 1);
    EXPECT_EQ(settings.str(u"Option", u"TextEditor", u"notepad.exe"), u"vi");
    EXPECT_EQ(settings.integer(u"Option", u"ConvertUniform", u"7"), 7);
    fs::remove(file);
    EXPECT_EQ(settings.str(u"Option", u"TextEditor", u"notepad.exe"), u"vi");
}

TEST(WriteIniStr, RefusesACharacterTheFileCannotHoldAndWritesNothing)
{
    struct Case
    {
        const char *name;
        std::u16string section;
        std::u16string key;
        std::u16string value;
    };
    const Case cases[] = {
        {"emoji in the value", u"Option", u"TextEditor", u"/opt/🎹/edit"},
        {"Hangul in the value", u"Option", u"TextEditor", u"/opt/한글/edit"},
        {"accent in the key", u"Option", u"Editör", u"vi"},
        {"accent in the section", u"Öption", u"TextEditor", u"vi"},
    };
    const std::string old = "; mine\r\n[Option]\r\nTextEditor=old\r\nCutUniform=1\r\n";
    // Each case runs once with an existing file, which must keep every byte, and once with no
    // file, which must not be created.
    for (const auto &c : cases) {
        for (const bool fileBefore : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (fileBefore ? ", file kept" : ", no file made"));
            TempDir dir;
            const fs::path file = dir / "Didirade.ini";
            if (fileBefore)
                WriteBytes(file, old);

            const std::optional<FileError> error = WriteIniStr(c.section, c.key, c.value, file);

            ASSERT_TRUE(error);
            // The refusal is reported as a write fault carrying EILSEQ, the code for an illegal
            // byte sequence, on the settings path itself.
            EXPECT_EQ(error->access, FileAccess::Write);
            EXPECT_EQ(error->fault, FileFault::Other);
            EXPECT_EQ(error->systemCode, EILSEQ);
            EXPECT_EQ(error->path, file);
            EXPECT_EQ(fs::exists(file), fileBefore);
            if (fileBefore) {
                EXPECT_EQ(ReadBytes(file), old);
            }
            // No temporary file is left in either run.
            EXPECT_EQ(test::EntriesIn(dir.path()), fileBefore ? 1u : 0u);
        }
    }
}

TEST(WriteIniStrs, OneEntryTheFileCannotHoldRefusesThemAll)
{
    TempDir dir;
    const std::string old = "[Option]\r\nTextEditor=old\r\n";
    WriteBytes(dir / "Didirade.ini", old);
    // The second entry holds a character outside the basic plane, so neither entry is written, not
    // even the plain CutUniform.
    const IniEntry entries[] = {{u"CutUniform", u"1"}, {u"TextEditor", u"/opt/𠮷/edit"}};

    const std::optional<FileError> error = WriteIniStrs(u"Option", entries, dir / "Didirade.ini");

    ASSERT_TRUE(error);
    EXPECT_EQ(error->systemCode, EILSEQ);
    EXPECT_EQ(ReadBytes(dir / "Didirade.ini"), old);
}

TEST(WriteIniStr, CreatesTheFileWithCrLfLines)
{
    TempDir dir;
    // The first write creates the file and the section. The second adds its key after the
    // section's last key.
    WriteIniStr(u"Option", u"ConvertUniform", u"1", dir / "Didirade.ini");
    WriteIniStr(u"Option", u"TextEditor", u"vi", dir / "Didirade.ini");
    EXPECT_EQ(ReadBytes(dir / "Didirade.ini"), "[Option]\r\nConvertUniform=1\r\nTextEditor=vi\r\n");
    EXPECT_EQ(test::EntriesIn(dir.path()), 1u);
}

#ifndef _WIN32
// Resource limits, pipes and child processes as POSIX has them.
TEST(WriteIniStr, AFailedWriteKeepsTheWholeOldFile)
{
    TempDir dir;
    const std::string old = "[Option]\r\nTextEditor=vi\r\n";
    WriteBytes(dir / "Didirade.ini", old);
    std::optional<FileError> error;
    {
        // Limits the size of files this process may write to 1024 bytes until the block ends, so
        // the 4096-character value cannot be written in full. The limit is lifted before the
        // checks read the file.
        const test::FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.active());
        error = WriteIniStr(
            u"Option", u"TextEditor", std::u16string(4096, u'x'), dir / "Didirade.ini");
    }

    ASSERT_TRUE(error);
    // The failure is reported as TooLarge, and the old file stays whole with no partial temporary
    // left.
    EXPECT_EQ(error->fault, FileFault::TooLarge);
    EXPECT_EQ(ReadBytes(dir / "Didirade.ini"), old);
    EXPECT_EQ(test::EntriesIn(dir.path()), 1u);
}
#endif

#ifndef _WIN32
// Resource limits, pipes and child processes as POSIX has them.
TEST(WriteIniStr, ProgramsWritingAtOnceKeepEachOthersKeys)
{
    // Three programs each add keys of their own; without a lock, one's read-change-replace would
    // drop the keys another added in between.
    TempDir dir;
    // Three forked children each add 100 keys of their own to one file. Finding all 300 keys shows
    // that no write lost another child's keys.
    const fs::path file = dir / "Didirade.ini";
    constexpr int kKeys = 100;
    const auto keyName = [](char program, int i) {
        // Builds names A0 to A99 and so on. They are ASCII, so widening each byte gives the same
        // name in UTF-16.
        const std::string name = program + std::to_string(i);
        return std::u16string(name.begin(), name.end());
    };
    std::vector<pid_t> children;
    for (const char program : {'A', 'B', 'C'}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0; i < kKeys; ++i) {
                // _exit skips the exit handlers and the test framework cleanup that the child
                // inherited from the parent.
                if (WriteIniStr(u"Option", keyName(program, i), u"1", file))
                    ::_exit(1);
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    int kept = 0;
    for (const char program : {'A', 'B', 'C'}) {
        for (int i = 0; i < kKeys; ++i)
            kept += GetIniStr(u"Option", keyName(program, i), u"lost", file) == u"1" ? 1 : 0;
    }
    // Every key of every child must read back as 1; a lost key reads as the default.
    EXPECT_EQ(kept, 3 * kKeys);
    // A single entry means no lock or temporary file outlives the writers.
    EXPECT_EQ(test::EntriesIn(dir.path()), 1u);
}
#endif

TEST(IniAccess, HandlesAFileOfSeveralMegabytes)
{
    std::string bytes;
    // Each section takes about 100 bytes, so 40000 of them pass 4 MB before the Option section at
    // the very end.
    for (int section = 0; section < 40000; ++section)
        bytes += "[Section" + std::to_string(section) + "]\r\nKey=" + std::string(80, 'v') + "\r\n";
    const std::string tail = "[Option]\r\nTextEditor=vi\r\n; end\r\n";
    TempDir dir;
    WriteBytes(dir / "Didirade.ini", bytes + tail);
    ASSERT_GT(bytes.size(), 4'000'000u);

    EXPECT_EQ(GetIniStr(u"Option", u"TextEditor", u"notepad.exe", dir / "Didirade.ini"), u"vi");
    WriteIniStr(u"Option", u"TextEditor", u"emacs", dir / "Didirade.ini");
    // The value is replaced in place: every byte before the section and the comment line after it
    // are kept.
    EXPECT_EQ(ReadBytes(dir / "Didirade.ini"), bytes + "[Option]\r\nTextEditor=emacs\r\n; end\r\n");
}

} // namespace
} // namespace didirade
