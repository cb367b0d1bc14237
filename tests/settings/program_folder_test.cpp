/*
 * Checks that ProgramFolder gives the absolute folder holding the running settings_tests binary,
 * and that the settings and readme paths are built inside that folder.
 */
#include "settings/program_folder.h"

#include "text/utf8.h"

#include <gtest/gtest.h>

namespace didirade {
namespace {

namespace fs = std::filesystem;

TEST(ProgramFolder, IsTheFolderOfThisTestProgram)
{
    const fs::path folder(ToUtf8(ProgramFolder()));
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_TRUE(fs::is_regular_file(folder / "settings_tests"));
}

TEST(ProgramFolder, SettingsAndReadmeLieInIt)
{
    const fs::path folder(ToUtf8(ProgramFolder()));
    EXPECT_EQ(SettingsFilePath(), folder / "Didirade.ini");
    EXPECT_EQ(ReadmeFilePath(), folder / "Readme.txt");
}

} // namespace
} // namespace didirade
