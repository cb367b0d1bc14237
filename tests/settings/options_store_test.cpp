/*
 * Tests LoadOptions and SaveOptions on a settings file in a fresh TempDir per case, written and
 * read as raw bytes so line endings and code page 932 text compare exactly. Loads are expected to
 * take the defaults for whatever cannot be read and to leave the file's bytes alone. Saves are
 * expected to change only the four Option keys, keep every other byte, and report an editor the
 * file cannot hold rather than write it. The POSIX-only cases use a second process, a file-size
 * limit and a held lock to check all-or-nothing, non-waiting saves.
 */
#include "settings/options_store.h"

#include "file_bytes.h"
#include "file_error_printer.h"
#ifndef _WIN32
#include "child_process.h"
#include "file_size_limit.h"
#endif
#include "temp_dir.h"
#include "text/cp932.h"

#include <gtest/gtest.h>

#include <random>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace didirade {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// As the cases bear out, braced values are ConvertUniform, CutUniform, ExeTextEditor, TextEditor
// in that order; checking each field makes a failure name the option that differs.
void expectOptions(const OptionSettings &actual, const OptionSettings &expected)
{
    EXPECT_EQ(actual.ConvertUniform, expected.ConvertUniform);
    EXPECT_EQ(actual.CutUniform, expected.CutUniform);
    EXPECT_EQ(actual.ExeTextEditor, expected.ExeTextEditor);
    EXPECT_EQ(actual.TextEditor, expected.TextEditor);
}

// Seeded with 7 on every call, so the bytes, and any failure they cause, repeat on each run.
std::string noise(std::size_t size)
{
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

TEST(LoadOptions, GivesTheDefaultsWhenNothingCanBeReadAndLeavesTheFileAlone)
{
    struct Case
    {
        const char *name;
        std::optional<std::string> file; // no file when empty
    };
    // The defaults are 0, 0, 1 and the default editor; 3 << 20 makes 3 MiB of noise.
    const Case cases[] = {
        {"no file", std::nullopt},
        {"empty file", ""},
        {"other sections only", "[Other]\r\nConvertUniform=1\r\nTextEditor=vi\r\n"},
        {"keys outside any section", "ConvertUniform=1\r\nTextEditor=vi\r\n[Option]\r\n"},
        {"lines without equals sign", "[Option]\r\nConvertUniform 1\r\nTextEditor\r\n"},
        {"not text", noise(3 << 20)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "Didirade.ini";
        if (c.file)
            WriteBytes(file, *c.file);
        OptionSettings options;
        LoadOptions(options, file);
        expectOptions(options, {0, 0, 1, u"notepad.exe"});
        // The load must neither create a missing file nor change an existing one.
        EXPECT_EQ(fs::exists(file), c.file.has_value());
        if (c.file) {
            EXPECT_EQ(ReadBytes(file), *c.file);
        }
    }
}

TEST(LoadOptions, ReadsEachOptionOnItsOwn)
{
    // 120 copies of a kanji make the encoded value far longer than 99 bytes.
    const std::u16string longEditor = u"/opt/" + std::u16string(120, u'編') + u"/editor -n";
    struct Case
    {
        const char *name;
        std::string file;
        OptionSettings options;
    };
    // Integers are read up to the first non-digit, so 1abc gives 1 and abc gives 0. A number
    // outside -32768..32767 gives 0 rather than the default, and an empty value keeps the default.
    // Names match in any case. The editor ends at a NUL byte, yet later lines are still read. Only
    // the first of a duplicate key or section counts.
    const Case cases[] = {
        {"all four",
            "[Option]\r\nConvertUniform=1\r\nCutUniform=1\r\nExeTextEditor=0\r\nTextEditor=vi\r\n",
            {1, 1, 0, u"vi"}},
        {"names in any case, LF lines",
            "[option]\nconvertuniform=1\nCUTUNIFORM=1\nExeTextEditor=0\ntexteditor=vi\n",
            {1, 1, 0, u"vi"}},
        {"greyed check box loads as 2", "[Option]\r\nExeTextEditor=2\r\n",
            {0, 0, 2, u"notepad.exe"}},
        {"any 16-bit integer is kept", "[Option]\r\nConvertUniform=-1\r\nCutUniform=32767\r\n",
            {-1, 32767, 1, u"notepad.exe"}},
        {"empty editor loads empty", "[Option]\r\nTextEditor=\r\n", {0, 0, 1, u""}},
        {"long editor loads whole", "[Option]\r\nTextEditor=" + cp932::encode(longEditor) + "\r\n",
            {0, 0, 1, longEditor}},
        {"above 32767 gives 0", "[Option]\r\nCutUniform=40000\r\nTextEditor=vi\r\n",
            {0, 0, 1, u"vi"}},
        {"overflow gives 0, not the default of 1", "[Option]\r\nExeTextEditor=99999\r\n",
            {0, 0, 0, u"notepad.exe"}},
        {"below -32768 gives 0", "[Option]\r\nConvertUniform=-32769\r\nCutUniform=1\r\n",
            {0, 1, 1, u"notepad.exe"}},
        {"trailing letters", "[Option]\r\nConvertUniform=1abc\r\nCutUniform=abc\r\n",
            {1, 0, 1, u"notepad.exe"}},
        {"empty integer takes the default", "[Option]\r\nExeTextEditor=\r\n",
            {0, 0, 1, u"notepad.exe"}},
        {"NUL in the editor", "[Option]\r\nTextEditor=vi\0-n\r\nCutUniform=1\r\n"s,
            {0, 1, 1, u"vi"}},
        {"first duplicates count",
            "[Option]\r\nCutUniform=1\r\nCutUniform=0\r\n[Option]\r\nConvertUniform=1\r\n",
            {0, 1, 1, u"notepad.exe"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteBytes(dir / "Didirade.ini", c.file);
        OptionSettings options;
        LoadOptions(options, dir / "Didirade.ini");
        expectOptions(options, c.options);
        EXPECT_EQ(ReadBytes(dir / "Didirade.ini"), c.file);
    }
}

TEST(LoadOptions, OverflowLeavesTheOptionAtZeroWhateverItHeld)
{
    TempDir dir;
    WriteBytes(dir / "Didirade.ini", "[Option]\r\nConvertUniform=70000\r\n");
    // Values that no default matches show that the load overwrites every field: the overflowing
    // key becomes 0, and keys the file lacks take their defaults, not what options held.
    OptionSettings options {2, 2, 2, u"old"};
    LoadOptions(options, dir / "Didirade.ini");
    expectOptions(options, {0, 0, 1, u"notepad.exe"});
}

#ifndef _WIN32
// Gives a bool instead of recording failures, so the race test can count outcomes over many loads.
bool sameOptions(const OptionSettings &a, const OptionSettings &b)
{
    return a.ConvertUniform == b.ConvertUniform && a.CutUniform == b.CutUniform
        && a.ExeTextEditor == b.ExeTextEditor && a.TextEditor == b.TextEditor;
}

// Child processes as POSIX has them.
TEST(LoadOptions, ALoadDuringSavesGetsTheFourOptionsOfOneSave)
{
    // Each save replaces the file whole; a load that read it once per option could take some
    // options from one save and the rest from the next.
    TempDir dir;
    const fs::path file = dir / "Didirade.ini";
    const OptionSettings first {1, 0, 1, u"editorA"};
    const OptionSettings second {0, 1, 0, u"editorB"};
    // Saving before the fork means every load already finds a whole file.
    ASSERT_EQ(SaveOptions(first, file).error, std::nullopt);
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    // The child saves second, first, second and so on until the stop file appears, exiting with 1
    // on a failed save for waitpid to report.
    if (saver == 0) {
        for (int i = 0; !fs::exists(dir / "stop"); ++i) {
            if (SaveOptions(i % 2 == 0 ? second : first, file).error)
                ::_exit(1);
        }
        ::_exit(0);
    }

    // last starts at the defaults and is reloaded, at most 100,000 times, until it equals second,
    // which only the child writes.
    OptionSettings last;
    // Loading starts once the saver is at work.
    for (int i = 0; i < 100'000 && !sameOptions(last, second); ++i)
        LoadOptions(last, file);
    // mixed counts loads matching neither save, which would mean options from two saves; changes
    // counts loads that differ from the previous one, showing that saves ran meanwhile.
    int mixed = 0;
    int changes = 0;
    // A busy machine may keep the saver waiting for a while.
    for (int i = 0; i < 3000 || (changes == 0 && i < 100'000); ++i) {
        OptionSettings loaded;
        LoadOptions(loaded, file);
        mixed += sameOptions(loaded, first) || sameOptions(loaded, second) ? 0 : 1;
        changes += sameOptions(loaded, last) ? 0 : 1;
        last = loaded;
    }
    WriteBytes(dir / "stop", "");
    int status = 0;
    ASSERT_EQ(::waitpid(saver, &status, 0), saver);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every save went through";
    EXPECT_EQ(mixed, 0);
    EXPECT_GT(changes, 0) << "the loads ran while the saves did";
}
#endif

TEST(SaveOptions, WritesTheFourKeysInOrder)
{
    TempDir dir;
    // A missing file gets the section and the four keys in fixed order with CRLF endings; saving
    // again rewrites each value and writes an empty editor as an empty value.
    const OptionsSaveResult saved = SaveOptions({1, 0, 2, u"vi"}, dir / "Didirade.ini");
    EXPECT_EQ(saved.error, std::nullopt);
    EXPECT_EQ(saved.unsavedEditorCharacter, std::nullopt);
    EXPECT_EQ(ReadBytes(dir / "Didirade.ini"),
        "[Option]\r\nConvertUniform=1\r\nCutUniform=0\r\nExeTextEditor=2\r\nTextEditor=vi\r\n");

    SaveOptions({0, 1, 1, u""}, dir / "Didirade.ini");
    EXPECT_EQ(ReadBytes(dir / "Didirade.ini"),
        "[Option]\r\nConvertUniform=0\r\nCutUniform=1\r\nExeTextEditor=1\r\nTextEditor=\r\n");
}

TEST(SaveOptions, KeepsEverythingElseByteForByte)
{
    // The lowercase [option] header is the section to update; comments, blank lines and other
    // sections must survive untouched.
    const std::string head = "; Didirade settings\r\n\r\n[Window]\r\nLeft=120\r\n[option]\r\n";
    const std::string extra = "Extra=" + cp932::encode(u"日本語") + "\r\n";
    const std::string tail = "\r\n; about the next section\r\n[Recent]\r\nFile1=C:\\teams.txt\r\n";
    // The hand-typed line loses its blanks, its lowercase name and its comment, but keeps its LF.
    // The missing keys get CRLF and go right after Extra, ahead of the blank line before the next
    // section.
    const std::string before = head + "  cutuniform = 1 ; by hand\n" + extra + tail;
    // The existing key is rewritten on its own LF line; the others follow the section's last key.
    const std::string after = head + "CutUniform=0\n" + extra
        + "ConvertUniform=1\r\nExeTextEditor=1\r\nTextEditor="
        + cp932::encode(u"C:\\秀丸\\Hidemaru.exe") + "\r\n" + tail;
    TempDir dir;
    WriteBytes(dir / "Didirade.ini", before);
    const OptionSettings saved {1, 0, 1, u"C:\\秀丸\\Hidemaru.exe"};
    SaveOptions(saved, dir / "Didirade.ini");
    EXPECT_EQ(ReadBytes(dir / "Didirade.ini"), after);

    OptionSettings loaded;
    LoadOptions(loaded, dir / "Didirade.ini");
    expectOptions(loaded, saved);
}

TEST(SaveOptions, LeavesOutAnEditorTheFileCannotHoldAndNamesItsCharacter)
{
    struct Case
    {
        const char *name;
        std::u16string editor;
        char32_t character;
    };
    // The reported character is the first one the file cannot hold, as a whole code point even
    // where UTF-16 needs two units; in the last case é comes before the emoji.
    const Case cases[] = {
        {"emoji", u"/opt/🎹/synth-edit", U'\U0001F3B9'},
        {"CJK character outside the basic plane", u"C:\\𠮷野家\\edit.exe", U'\U00020BB7'},
        {"accented letter", u"/home/rené/bin/vi", U'\u00E9'},
        {"Hangul, the first character of two", u"/opt/한글/edit", U'\uD55C'},
        {"the first of several", u"/opt/é/🎹", U'\u00E9'},
    };
    // TextEditor=C:\秀丸\edit.exe, in code page 932.
    const std::string oldEditor = "TextEditor=C:\\\x8F\x47\x8A\xDB\\edit.exe\r\n";
    const std::string before = "; mine\r\n[Option]\r\nConvertUniform=0\r\nCutUniform=0\r\n"
                               "ExeTextEditor=1\r\n"
        + oldEditor + "[Other]\r\nA=1\r\n";
    // The integers are saved, CutUniform=2 included, while the old TextEditor line stays byte for
    // byte, so an editor that cannot be held is dropped whole.
    const std::string after = "; mine\r\n[Option]\r\nConvertUniform=1\r\nCutUniform=2\r\n"
                              "ExeTextEditor=0\r\n"
        + oldEditor + "[Other]\r\nA=1\r\n";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteBytes(dir / "Didirade.ini", before);

        const OptionsSaveResult saved = SaveOptions({1, 2, 0, c.editor}, dir / "Didirade.ini");

        EXPECT_EQ(saved.error, std::nullopt);
        EXPECT_EQ(saved.unsavedEditorCharacter, c.character);
        EXPECT_EQ(ReadBytes(dir / "Didirade.ini"), after);
    }
}

TEST(SaveOptions, AFileWithoutAnEditorKeepsHavingNone)
{
    struct Case
    {
        const char *name;
        std::optional<std::string> before; // no file when empty
        std::string after;
    };
    // With an editor that cannot be saved and no TextEditor key in the file, none is added, so a
    // later load gives the default editor; keys the section lacks are appended after its existing
    // ones.
    const Case cases[] = {
        {"no file", std::nullopt,
            "[Option]\r\nConvertUniform=1\r\nCutUniform=2\r\nExeTextEditor=0\r\n"},
        {"section without the editor", "[Option]\r\nCutUniform=1\r\n",
            "[Option]\r\nCutUniform=2\r\nConvertUniform=1\r\nExeTextEditor=0\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.before)
            WriteBytes(dir / "Didirade.ini", *c.before);

        const OptionsSaveResult saved
            = SaveOptions({1, 2, 0, u"/opt/🎹/edit"}, dir / "Didirade.ini");

        EXPECT_EQ(saved.error, std::nullopt);
        EXPECT_EQ(saved.unsavedEditorCharacter, U'\U0001F3B9');
        EXPECT_EQ(ReadBytes(dir / "Didirade.ini"), c.after);
        OptionSettings loaded;
        LoadOptions(loaded, dir / "Didirade.ini");
        expectOptions(loaded, {1, 2, 0, u"notepad.exe"});
    }
}

TEST(SaveOptions, WhatIsSavedLoadsBack)
{
    struct Case
    {
        const char *name;
        OptionSettings options;
    };
    // Each must load back exactly: long editors, quotes, blanks at the ends, Japanese text and the
    // 16-bit extremes.
    const Case cases[] = {
        {"defaults", {0, 0, 1, u"notepad.exe"}},
        {"empty editor", {1, 1, 0, u""}},
        {"editor longer than 99 bytes", {0, 0, 1, u"/opt/" + std::u16string(200, u'x')}},
        {"editor in quotes", {0, 0, 1, u"\"/opt/my editor/edit\""}},
        {"editor with blanks at its ends", {0, 0, 1, u"  vi  "}},
        {"editor in Japanese", {0, 0, 1, u"C:\\ツール\\エディタ.exe"}},
        {"extreme integers", {-32768, 32767, -1, u"vi"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteBytes(dir / "Didirade.ini", "[Option]\nTextEditor=old\n");
        SaveOptions(c.options, dir / "Didirade.ini");
        OptionSettings loaded;
        LoadOptions(loaded, dir / "Didirade.ini");
        expectOptions(loaded, c.options);
    }
}

TEST(SaveOptions, MakesAMissingFolderAndSaysWhyWhenItCannot)
{
    // The user's configuration folder may not exist before the first save.
    TempDir dir;
    const fs::path file = dir / "config" / "didirade" / "Didirade.ini";
    ASSERT_EQ(SaveOptions({1, 0, 1, u"vi"}, file).error, std::nullopt);
    OptionSettings loaded;
    LoadOptions(loaded, file);
    expectOptions(loaded, {1, 0, 1, u"vi"});

    // A regular file where a folder is needed makes the save fail; the error carries the settings
    // file's path, and the blocking file stays a regular file.
    WriteBytes(dir / "file", "not a folder");
    const auto error
        = SaveOptions({1, 1, 1, u"vi"}, dir / "file" / "didirade" / "Didirade.ini").error;
    ASSERT_TRUE(error);
    EXPECT_EQ(error->path, dir / "file" / "didirade" / "Didirade.ini");
    EXPECT_TRUE(fs::is_regular_file(dir / "file"));
}

#ifndef _WIN32
// Resource limits, pipes and child processes as POSIX has them.
TEST(SaveOptions, SavesAllFourOrNone)
{
    // The editor's long path makes the file too large; the three options before it must not
    // have been saved without it.
    TempDir dir;
    const std::string old = "[Option]\r\nConvertUniform=0\r\nCutUniform=0\r\n";
    WriteBytes(dir / "Didirade.ini", old);
    std::optional<FileError> error;
    {
        // The 1024-byte file-size limit holds only inside this block, so the 2000-character editor
        // cannot fit, and the limit is lifted before the file is read back.
        const test::FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.active());
        error = SaveOptions({1, 1, 1, std::u16string(2000, u'e')}, dir / "Didirade.ini").error;
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->fault, FileFault::TooLarge);
    EXPECT_EQ(ReadBytes(dir / "Didirade.ini"), old);
}

TEST(SaveOptions, AnotherProgramHoldingTheFileMakesASaveFailNotWait)
{
    TempDir dir;
    const std::string old = "[Option]\r\nConvertUniform=0\r\n";
    WriteBytes(dir / "Didirade.ini", old);
    std::optional<FileError> error;
    {
        // Another process holds an fcntl write lock on the file until the end of this block.
        const test::WriteLockHolder holder(dir / "Didirade.ini");
        ASSERT_TRUE(holder.held());
        error = SaveOptions({1, 1, 1, u"vi"}, dir / "Didirade.ini").error;
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->fault, FileFault::Busy);
    EXPECT_EQ(ReadBytes(dir / "Didirade.ini"), old);
    // The holder's process has ended by now, so the same save succeeding shows that Busy came from
    // the lock.
    EXPECT_EQ(SaveOptions({1, 1, 1, u"vi"}, dir / "Didirade.ini").error, std::nullopt)
        << "saved once the other program let go";
}
#endif

} // namespace
} // namespace didirade
