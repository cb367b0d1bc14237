// Files on Windows: reading and replacing them in folders named in Japanese, what is refused and
// why, and where the program and its settings are.
#include "file_bytes.h"
#include "file_error_printer.h"
#include "platform/file_replace.h"
#include "platform/input_file.h"
#include "platform/program_folder.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <windows.h>

namespace didirade {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// A folder name with kanji, kana and a full-width space, none of which a code page can hold.
const fs::path kJapaneseFolder = fs::path(u"チーム データ\u3000設定");

// Reads the whole file in 4096-byte chunks until read returns zero, then stores the InputFile's
// error. A failed open or read is therefore reported together with the bytes gathered up to that
// point. error must not be null.
std::string readAll(const fs::path &path, std::optional<FileError> *error)
{
    InputFile in(path);
    std::string bytes;
    char chunk[4096];
    while (const std::size_t got = in.read(chunk))
        bytes.append(chunk, got);
    *error = in.error();
    return bytes;
}

TEST(WindowsFiles, ReadAndReplaceInAJapaneseFolder)
{
    TempDir dir;
    const fs::path folder = dir / kJapaneseFolder;
    fs::create_directory(folder);
    const fs::path file = folder / u"球団.txt";

    // The first call creates the file and the second replaces it, so both the new-file path and
    // the existing-file path are taken.
    ASSERT_EQ(ReplaceFileContents(file, "first\r\n"), std::nullopt);
    ASSERT_EQ(ReplaceFileContents(file, std::string("second\r\n\x81\x40", 10)), std::nullopt);

    std::optional<FileError> error;
    // All ten bytes are compared, so every byte written must come back, CR LF included.
    EXPECT_EQ(readAll(file, &error), std::string("second\r\n\x81\x40", 10)) << "no CR LF changed";
    EXPECT_EQ(error, std::nullopt);
    // Only the target remains, so the replacement left no temporary file behind.
    EXPECT_EQ(test::EntriesIn(folder), 1u) << "no temporary left";
}

TEST(WindowsFiles, RefusedReplacementsKeepTheOldBytesAndLeaveNothing)
{
    struct Case
    {
        const char *name;
        fs::path target; // in the test's folder
        FileFault fault;
    };
    // Each case gets a fresh folder holding the read-only file and a subfolder; these are the two
    // entries expected afterwards. The missing-folder case also shows that no folder was created.
    const Case cases[] = {
        {"read-only target", u"読み取り専用.txt", FileFault::PermissionDenied},
        {"missing folder", fs::path(u"ない") / u"出力.txt", FileFault::Missing},
        {"a folder", u"フォルダ", FileFault::Folder},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteBytes(dir / u"読み取り専用.txt", "old bytes");
        fs::permissions(dir / u"読み取り専用.txt",
            fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
            fs::perm_options::remove);
        fs::create_directory(dir / u"フォルダ");

        const auto error = ReplaceFileContents(dir / c.target, "new bytes");

        ASSERT_TRUE(error);
        EXPECT_EQ(error->fault, c.fault);
        EXPECT_EQ(error->path, dir / c.target);
        EXPECT_EQ(ReadBytes(dir / u"読み取り専用.txt"), "old bytes");
        EXPECT_EQ(test::EntriesIn(dir.path()), 2u) << "no temporary left";
        // Write access is restored before the TempDir ends, so the read-only file does not block
        // removing the folder.
        fs::permissions(dir / u"読み取り専用.txt", fs::perms::owner_write, fs::perm_options::add);
    }
}

TEST(WindowsFiles, ATargetHeldByAnotherProgramKeepsItsBytesAndNothingIsLeft)
{
    // An editor that keeps the file open without letting it be replaced: the new content is
    // written, then cannot take the target's place.
    TempDir dir;
    WriteBytes(dir / "out.txt", "old bytes");
    // Sharing only reading stops others from writing, renaming or deleting the file while this
    // handle is open.
    const HANDLE held = ::CreateFileW((dir / "out.txt").c_str(), GENERIC_READ, FILE_SHARE_READ,
        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    // The handle is closed before the assertions, because a failing ASSERT returns at once and
    // would leave it open.
    const auto error = ReplaceFileContents(dir / "out.txt", "new bytes");
    ::CloseHandle(held);

    ASSERT_TRUE(error);
    EXPECT_EQ(error->fault, FileFault::PermissionDenied);
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "old bytes");
    EXPECT_EQ(test::EntriesIn(dir.path()), 1u) << "no temporary left";
}

TEST(WindowsFiles, AHiddenTargetStaysHidden)
{
    TempDir dir;
    WriteBytes(dir / "Didirade.ini", "[Option]\r\n");
    // Hidden is the only attribute set, and the check afterwards tests that one bit.
    ASSERT_TRUE(::SetFileAttributesW((dir / "Didirade.ini").c_str(), FILE_ATTRIBUTE_HIDDEN));

    ASSERT_EQ(
        ReplaceFileContents(dir / "Didirade.ini", "[Option]\r\nCutUniform=1\r\n"), std::nullopt);

    EXPECT_TRUE(::GetFileAttributesW((dir / "Didirade.ini").c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(ReadBytes(dir / "Didirade.ini"), "[Option]\r\nCutUniform=1\r\n");
}

TEST(WindowsFiles, ADeviceIsNeitherReadNorReplaced)
{
    std::optional<FileError> error;
    // NUL names the null device in every folder, so reading it and replacing it are both refused
    // as a device, not a file.
    readAll("NUL", &error);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->fault, FileFault::Device);

    const auto replaced = ReplaceFileContents("NUL", "bytes");
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->fault, FileFault::Device);
}

TEST(WindowsFiles, ReadingSaysWhyAFileCannotBeRead)
{
    TempDir dir;
    fs::create_directory(dir / u"フォルダ");
    std::optional<FileError> error;
    readAll(dir / u"ない.txt", &error);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->fault, FileFault::Missing);
    readAll(dir / u"フォルダ", &error);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->fault, FileFault::Folder);
}

TEST(WindowsFiles, TemporariesThatNoOneHoldsAreRemoved)
{
    // What a writer that was killed leaves behind.
    TempDir dir;
    // The name follows the writer's temporary pattern and no handle holds it. Replacing another
    // file in the same folder therefore removes it, leaving only out.txt.
    WriteBytes(dir / ".didirade-123456.tmp", "half");
    ASSERT_EQ(ReplaceFileContents(dir / "out.txt", "whole"), std::nullopt);
    EXPECT_EQ(test::EntriesIn(dir.path()), 1u);
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "whole");
}

TEST(WindowsFiles, TheProgramsFolderAndItsSettings)
{
    // On Windows the test binary has the .exe suffix.
    EXPECT_TRUE(fs::is_regular_file(ProgramFolder() / "platform_tests.exe"));

    const wchar_t *appData = ::_wgetenv(L"APPDATA");
    ASSERT_NE(appData, nullptr);
    // The user configuration folder is APPDATA itself, with no subfolder.
    EXPECT_EQ(UserConfigFolder(), fs::path(appData));

    TempDir dir;
    // No read-me is beside the program yet, and the writable folder still keeps the settings
    // beside it. A folder that does not exist falls back to the program's own subfolder under
    // APPDATA.
    EXPECT_EQ(SettingsFilePath(dir.path(), UserConfigFolder()), dir / "Didirade.ini")
        << "a folder the user may write keeps its settings beside the program";
    EXPECT_EQ(SettingsFilePath(dir / u"ない", UserConfigFolder()),
        fs::path(appData) / "Didirade" / "Didirade.ini");
    WriteBytes(dir / "Readme.txt", "read me");
    EXPECT_EQ(ReadmeFilePath(dir.path()), dir / "Readme.txt") << "the read-me beside the program";
}

} // namespace
} // namespace didirade
