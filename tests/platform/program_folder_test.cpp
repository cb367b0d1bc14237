/*
 * Checks, on a POSIX system, where the program finds itself, its settings file and its read-me.
 * Most cases call SettingsFilePath and ReadmeFilePath with a program folder and a configuration
 * folder built inside a TempDir, so no real installation is touched. Cases that need a folder the
 * user cannot write run in a child that first becomes an ordinary user, and they skip when it
 * cannot. The last case runs the separate probe program from a folder whose name is not UTF-8 and
 * reads back what it wrote.
 */
#include "platform/program_folder.h"

#include "child_process.h"
#include "file_bytes.h"
#include "settings/options_store.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace didirade {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Sets an environment variable for as long as it lives.
class ScopedVariable
{
public:
    // The old value is copied before the change because the pointer getenv returns need not stay
    // valid after setenv. A null value unsets the variable for the object's lifetime.
    ScopedVariable(const char *name, const char *value)
        : m_name(name)
    {
        if (const char *old = std::getenv(name))
            m_old = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // Restores the variable as it was. An empty m_old means it was unset before, so it is unset
    // again.
    ~ScopedVariable() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    // Keeps the caller's pointer, not a copy, so the name must outlive the object. Every name used
    // here is a string literal.
    const char *m_name;
    std::optional<std::string> m_old;
};

// ProgramFolder must be absolute and must hold this test binary, named platform_tests.
TEST(ProgramFolder, IsTheFolderOfThisTestProgram)
{
    const fs::path folder = ProgramFolder();
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_TRUE(fs::is_regular_file(folder / "platform_tests"));
}

TEST(UserConfigFolder, FollowsXdgConfigHomeWhenItIsAbsolute)
{
    // HOME is set so the fallback is predictable. Each inner scope restores XDG_CONFIG_HOME before
    // the next one starts. An absolute value is used as it is, while a relative value and an unset
    // variable both fall back to .config under HOME.
    const ScopedVariable home("HOME", "/home/someone");
    {
        const ScopedVariable config("XDG_CONFIG_HOME", "/elsewhere/config");
        EXPECT_EQ(UserConfigFolder(), "/elsewhere/config");
    }
    {
        const ScopedVariable config("XDG_CONFIG_HOME", "relative/config");
        EXPECT_EQ(UserConfigFolder(), "/home/someone/.config");
    }
    const ScopedVariable config("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(UserConfigFolder(), "/home/someone/.config");
}

TEST(SettingsFilePath, BesideAProgramTheUserMayWriteElseInTheUsersConfiguration)
{
    TempDir dir;
    // Opened to everyone so the ordinary user the child becomes can reach the folders below.
    fs::permissions(dir.path(), fs::perms::all);
    // As installed: a folder the user cannot write, with nothing of ours in it.
    fs::create_directories(dir / "installed" / "bin");
    // A copy in a folder of its own that was given its settings before the folder was locked.
    fs::create_directories(dir / "kept" / "bin");
    test::WriteBytes(dir / "kept" / "bin" / "Readme.txt", "read me");
    test::WriteBytes(dir / "kept" / "bin" / "Didirade.ini", "[Option]\r\n");
    // Both bin folders are made readable and searchable, but no one can write them, not even their
    // owner.
    for (const char *folder : {"installed", "kept"})
        fs::permissions(dir / folder / "bin",
            fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read
                | fs::perms::others_exec);
    fs::create_directories(dir / "portable");
    test::WriteBytes(dir / "portable" / "Readme.txt", "read me");
    fs::permissions(dir / "portable", fs::perms::all);
    const fs::path config = dir / "config";

    // The child sets one bit for each expectation that failed, so a single status reports all
    // four. For example, a status of 5 means the installed and portable cases failed.
    const int status = test::RunInChild([&] {
        if (!test::BecomeOrdinaryUser())
            return test::kCannotProvoke;
        const bool installed = SettingsFilePath(dir / "installed" / "bin", config)
            == config / "didirade" / "Didirade.ini";
        const bool kept = SettingsFilePath(dir / "kept" / "bin", config)
            == dir / "kept" / "bin" / "Didirade.ini";
        const bool portable
            = SettingsFilePath(dir / "portable", config) == dir / "portable" / "Didirade.ini";
        // With an empty configuration folder only the program's own folder is left, even though it
        // is not writable and holds no read-me.
        const bool noConfig = SettingsFilePath(dir / "installed" / "bin", {})
            == dir / "installed" / "bin" / "Didirade.ini";
        return (installed ? 0 : 1) | (kept ? 0 : 2) | (portable ? 0 : 4) | (noConfig ? 0 : 8);
    });
    if (status == test::kCannotProvoke)
        GTEST_SKIP() << "no ordinary user to run as";
    EXPECT_EQ(status, 0) << "1 installed, 2 kept beside, 4 portable, 8 no configuration folder";
}

// Unlike the case above, this one runs as the test's own user, so both folders are writable. With
// no read-me beside the program, neither a writable folder nor an existing settings file keeps the
// settings beside it.
TEST(SettingsFilePath, AProgramWithoutItsReadMeBesideItCountsAsInstalled)
{
    // ~/.local/bin after `cmake --install`, which its user may write, and /usr/bin as root sees
    // it, holding a settings file that an earlier version wrote there.
    TempDir dir;
    const fs::path config = dir / "config";
    fs::create_directories(dir / "local" / "bin");
    fs::create_directories(dir / "usr" / "bin");
    test::WriteBytes(dir / "usr" / "bin" / "Didirade.ini", "[Option]\r\n");
    for (const char *folder : {"local", "usr"}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(SettingsFilePath(dir / folder / "bin", config),
            dir / "config" / "didirade" / "Didirade.ini");
    }
    // With its read-me beside it, the same folder is a folder of its own.
    test::WriteBytes(dir / "local" / "bin" / "Readme.txt", "read me");
    EXPECT_EQ(
        SettingsFilePath(dir / "local" / "bin", config), dir / "local" / "bin" / "Didirade.ini");
}

TEST(SettingsFilePath, AnInstalledProgramSavesAndLoadsInTheUsersConfiguration)
{
    // The next start reads what the options dialog saved, through the same path.
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    fs::create_directories(dir / "usr" / "bin");
    fs::create_directories(dir / "home");
    fs::permissions(dir / "home", fs::perms::all);
    // Runs once with XDG_CONFIG_HOME unset, where the settings go to .config under HOME, and once
    // with it set to an absolute folder inside the same home.
    for (const char *xdg : {"", "/xdg"}) {
        SCOPED_TRACE(xdg);
        const fs::path config = *xdg ? dir / "home" / "xdg" : dir / "home" / ".config";
        const int status = test::RunInChild([&] {
            if (!test::BecomeOrdinaryUser())
                return test::kCannotProvoke;
            // HOME and XDG_CONFIG_HOME are changed only in the child, so the test process keeps
            // its own environment.
            const std::string home = (dir / "home").string();
            const std::string xdgConfig = home + xdg;
            ::setenv("HOME", home.c_str(), 1);
            *xdg ? ::setenv("XDG_CONFIG_HOME", xdgConfig.c_str(), 1)
                 : ::unsetenv("XDG_CONFIG_HOME");
            // The path is computed again for loading, as a new start would, so both computations
            // must agree. A status of 1 means saving failed, and 2 means the values read back
            // differ.
            const fs::path file = SettingsFilePath(dir / "usr" / "bin", UserConfigFolder());
            if (SaveOptions({1, 1, 0, u"gedit"}, file).error)
                return 1;
            OptionSettings loaded;
            LoadOptions(loaded, SettingsFilePath(dir / "usr" / "bin", UserConfigFolder()));
            return loaded.ConvertUniform == 1 && loaded.CutUniform == 1 && loaded.ExeTextEditor == 0
                    && loaded.TextEditor == u"gedit"
                ? 0
                : 2;
        });
        if (status == test::kCannotProvoke)
            GTEST_SKIP() << "no ordinary user to run as";
        EXPECT_EQ(status, 0);
        // Checked from the parent: the file exists in the chosen configuration folder, and no copy
        // was written beside the program.
        EXPECT_TRUE(fs::is_regular_file(config / "didirade" / "Didirade.ini"));
        EXPECT_FALSE(fs::exists(dir / "usr" / "bin" / "Didirade.ini"));
    }
}

// The steps below trace the lookup order. The read-me beside the program wins, then
// share/didirade, then share/doc/didirade. When none of them exists, the path beside the program
// is still returned.
TEST(ReadmeFilePath, BesideTheProgramElseWhereItIsInstalled)
{
    TempDir dir;
    fs::create_directories(dir / "usr" / "bin");
    fs::create_directories(dir / "usr" / "share" / "doc" / "didirade");
    fs::create_directories(dir / "usr" / "share" / "didirade");
    const fs::path documents = dir / "usr" / "share" / "doc" / "didirade" / "Readme.txt";
    const fs::path data = dir / "usr" / "share" / "didirade" / "Readme.txt";
    EXPECT_EQ(ReadmeFilePath(dir / "usr" / "bin"), dir / "usr" / "bin" / "Readme.txt")
        << "none there: the one beside, as the editor is told";
    test::WriteBytes(documents, "read me");
    EXPECT_EQ(ReadmeFilePath(dir / "usr" / "bin"), documents);
    test::WriteBytes(data, "read me");
    EXPECT_EQ(ReadmeFilePath(dir / "usr" / "bin"), data);
    test::WriteBytes(dir / "usr" / "bin" / "Readme.txt", "read me too");
    EXPECT_EQ(ReadmeFilePath(dir / "usr" / "bin"), dir / "usr" / "bin" / "Readme.txt");
}

TEST(ProgramFolder, KeepsAFolderNameThatIsNotText)
{
    // A copy of a small program in a folder named with bytes that are no UTF-8 finds its
    // settings and read-me there, byte for byte.
    TempDir dir;
    // The last byte of this name is not valid UTF-8 on its own, so converting the path to text and
    // back would change it.
    const fs::path folder = dir / "caf\xE9";
    fs::create_directory(folder);
    // The probe is taken from beside this test binary. The copy gets its own read-me, so it looks
    // for its settings in its own writable folder.
    fs::copy_file(ProgramFolder() / "program_folder_probe", folder / "probe");
    fs::permissions(folder / "probe", fs::perms::owner_all);
    test::WriteBytes(folder / "Readme.txt", "read me");
    const std::string probe = (folder / "probe").string();
    const std::string out = (dir / "out").string();
    // execl returns only when it fails, so 127 marks a probe that could not start. The probe
    // itself returns 1 when saving fails.
    ASSERT_EQ(test::RunInChild([&] {
        ::execl(probe.c_str(), probe.c_str(), out.c_str(), nullptr);
        return 127;
    }),
        0);
    // The probe writes both paths as raw bytes, so comparing them with the folder's native string
    // shows that the byte was kept.
    EXPECT_EQ(test::ReadBytes(dir / "out"),
        folder.string() + "/Didirade.ini\n" + folder.string() + "/Readme.txt\n");
    OptionSettings loaded;
    LoadOptions(loaded, folder / "Didirade.ini");
    EXPECT_EQ(loaded.TextEditor, u"probe") << "the probe saved its options there";
}

} // namespace
} // namespace didirade
