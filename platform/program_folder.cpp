#include "platform/program_folder.h"

#include "text/path_join.h"

#include <cstdlib>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>
#endif

namespace didirade {
namespace {

namespace fs = std::filesystem;

constexpr const char *kSettingsName = "Didirade.ini";
constexpr const char *kReadmeName = "Readme.txt";

#ifdef _WIN32

// The settings folder under the user's application data, as Windows programs name theirs.
constexpr const char *kSettingsFolderName = "Didirade";

// Windows' own access check ignores the folder's permissions, so a file is made and removed.
bool userMayWrite(const fs::path &folder)
{
    const fs::path probe
        = folder / (L".didirade-probe-" + std::to_wstring(::GetCurrentProcessId()) + L".tmp");
    const HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(file);
    return true;
}

#else

constexpr const char *kSettingsFolderName = "didirade";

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

#endif

} // namespace

fs::path ProgramFolder()
{
#ifdef _WIN32
    std::wstring executable(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(
            nullptr, executable.data(), static_cast<DWORD>(executable.size()));
        if (length == 0)
            return ".";
        if (length < executable.size()) {
            executable.resize(length);
            break;
        }
        executable.resize(executable.size() * 2);
    }
    const fs::path path(executable);
#else
    std::error_code error;
    const fs::path path = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return ".";
#endif
    if (!path.has_parent_path())
        return ".";
    return path.parent_path();
}

fs::path UserConfigFolder()
{
#ifdef _WIN32
    if (const wchar_t *appData = ::_wgetenv(L"APPDATA"); appData && fs::path(appData).is_absolute())
        return appData;
    return {};
#else
    // Relative values are to be ignored, as the base directory rules say.
    if (const char *config = std::getenv("XDG_CONFIG_HOME");
        config && fs::path(config).is_absolute())
        return config;
    const fs::path home = homeFolder();
    return home.empty() ? fs::path() : home / ".config";
#endif
}

fs::path SettingsFilePath(const fs::path &programFolder, const fs::path &userConfigFolder)
{
    const fs::path beside = MkPFStr(programFolder, fs::path(kSettingsName));
    std::error_code error;
#ifdef _WIN32
    const bool folderOfItsOwn = true;
#else
    // Only a copy with its read-me beside it runs from a folder of its own (a build, an unpacked
    // archive); an installed program's folder is shared with others (~/.local/bin, /usr/bin),
    // even where this user, or root, may write it.
    const bool folderOfItsOwn = fs::exists(MkPFStr(programFolder, fs::path(kReadmeName)), error);
#endif
    if (userConfigFolder.empty()
        || (folderOfItsOwn && (fs::exists(beside, error) || userMayWrite(programFolder))))
        return beside;
    return userConfigFolder / kSettingsFolderName / kSettingsName;
}

fs::path ReadmeFilePath(const fs::path &programFolder)
{
    const fs::path beside = MkPFStr(programFolder, fs::path(kReadmeName));
    // Where the install puts it, and where a packager who leaves out share/doc keeps it still.
    const fs::path share = programFolder.parent_path() / "share";
    std::error_code error;
    if (fs::exists(beside, error))
        return beside;
    for (const fs::path &installed :
        {share / "didirade" / kReadmeName, share / "doc" / "didirade" / kReadmeName}) {
        if (fs::exists(installed, error))
            return installed;
    }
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
