#include "platform/program_folder.h"

#include "text/path_join.h"

#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace didirade {
namespace {

namespace fs = std::filesystem;

constexpr const char *kSettingsName = "Didirade.ini";
constexpr const char *kReadmeName = "Readme.txt";

bool userMayWrite(const fs::path &folder)
{
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
}

fs::path homeFolder()
{
    if (const char *home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd *user = ::getpwuid(::getuid()); user && user->pw_dir)
        return user->pw_dir;
    return {};
}

} // namespace

fs::path ProgramFolder()
{
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error || !executable.has_parent_path())
        return ".";
    return executable.parent_path();
}

fs::path UserConfigFolder()
{
    // Relative values are to be ignored, as the base directory rules say.
    if (const char *config = std::getenv("XDG_CONFIG_HOME");
        config && fs::path(config).is_absolute())
        return config;
    const fs::path home = homeFolder();
    return home.empty() ? fs::path() : home / ".config";
}

fs::path SettingsFilePath(const fs::path &programFolder, const fs::path &userConfigFolder)
{
    const fs::path beside = MkPFStr(programFolder, fs::path(kSettingsName));
    std::error_code error;
    if (fs::exists(beside, error) || userMayWrite(programFolder) || userConfigFolder.empty())
        return beside;
    return userConfigFolder / "didirade" / kSettingsName;
}

fs::path ReadmeFilePath(const fs::path &programFolder)
{
    const fs::path beside = MkPFStr(programFolder, fs::path(kReadmeName));
    const fs::path installed
        = programFolder.parent_path() / "share" / "doc" / "didirade" / kReadmeName;
    std::error_code error;
    if (!fs::exists(beside, error) && fs::exists(installed, error))
        return installed;
    return beside;
}

fs::path SettingsFilePath()
{
    return SettingsFilePath(ProgramFolder(), UserConfigFolder());
}

fs::path ReadmeFilePath()
{
    return ReadmeFilePath(ProgramFolder());
}

} // namespace didirade
