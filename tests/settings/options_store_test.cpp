#include "settings/options_store.h"

#include "file_bytes.h"
#ifndef _WIN32
#include "file_size_limit.h"
#endif
#include "temp_dir.h"
#include "text/cp932.h"

#include <gtest/gtest.h>

#include <random>

namespace didirade {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

void expectOptions(const OptionSettings &actual, const OptionSettings &expected)
{
    EXPECT_EQ(actual.ConvertUniform, expected.ConvertUniform);
    EXPECT_EQ(actual.CutUniform, expected.CutUniform);
    EXPECT_EQ(actual.ExeTextEditor, expected.ExeTextEditor);
    EXPECT_EQ(actual.TextEditor, expected.TextEditor);
}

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
        EXPECT_EQ(fs::exists(file), c.file.has_value());
        if (c.file) {
            EXPECT_EQ(ReadBytes(file), *c.file);
        }
    }
}

TEST(LoadOptions, ReadsEachOptionOnItsOwn)
{
    const std::u16string longEditor = u"/opt/" + std::u16string(120, u'編') + u"/editor -n";
    struct Case
    {
        const char *name;
        std::string file;
        OptionSettings options;
    };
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
    OptionSettings options {2, 2, 2, u"old"};
    LoadOptions(options, dir / "Didirade.ini");
    expectOptions(options, {0, 0, 1, u"notepad.exe"});
}

TEST(SaveOptions, WritesTheFourKeysInOrder)
{
    TempDir dir;
    SaveOptions({1, 0, 2, u"vi"}, dir / "Didirade.ini");
    EXPECT_EQ(ReadBytes(dir / "Didirade.ini"),
        "[Option]\r\nConvertUniform=1\r\nCutUniform=0\r\nExeTextEditor=2\r\nTextEditor=vi\r\n");

    SaveOptions({0, 1, 1, u""}, dir / "Didirade.ini");
    EXPECT_EQ(ReadBytes(dir / "Didirade.ini"),
        "[Option]\r\nConvertUniform=0\r\nCutUniform=1\r\nExeTextEditor=1\r\nTextEditor=\r\n");
}

TEST(SaveOptions, KeepsEverythingElseByteForByte)
{
    const std::string head = "; Didirade settings\r\n\r\n[Window]\r\nLeft=120\r\n[option]\r\n";
    const std::string extra = "Extra=" + cp932::encode(u"日本語") + "\r\n";
    const std::string tail = "\r\n; about the next section\r\n[Recent]\r\nFile1=C:\\teams.txt\r\n";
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

TEST(SaveOptions, WhatIsSavedLoadsBack)
{
    struct Case
    {
        const char *name;
        OptionSettings options;
    };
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
    ASSERT_EQ(SaveOptions({1, 0, 1, u"vi"}, file), std::nullopt);
    OptionSettings loaded;
    LoadOptions(loaded, file);
    expectOptions(loaded, {1, 0, 1, u"vi"});

    WriteBytes(dir / "file", "not a folder");
    const auto error = SaveOptions({1, 1, 1, u"vi"}, dir / "file" / "didirade" / "Didirade.ini");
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
        const test::FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.active());
        error = SaveOptions({1, 1, 1, std::u16string(2000, u'e')}, dir / "Didirade.ini");
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->fault, FileFault::TooLarge);
    EXPECT_EQ(ReadBytes(dir / "Didirade.ini"), old);
}
#endif

} // namespace
} // namespace didirade
