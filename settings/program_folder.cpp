/*
 * Finds the folder of the running executable through the /proc/self/exe link, and builds the
 * settings and readme paths by passing that folder and a file name to MkPFStr, then converting the
 * result through UTF-8.
 */
#include "settings/program_folder.h"

#include "text/path_join.h"
#include "text/utf8.h"

#include <system_error>

namespace didirade {
namespace {

std::filesystem::path fileInProgramFolder(std::u16string_view name)
{
    return std::filesystem::path(ToUtf8(MkPFStr(ProgramFolder(), name)));
}

} // namespace

std::u16string ProgramFolder()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // A link that cannot be read, or one with no folder part, falls back to the current folder.
    if (error || !executable.has_parent_path())
        return u".";
    return FromUtf8(executable.parent_path().native());
}

std::filesystem::path SettingsFilePath()
{
    return fileInProgramFolder(u"Didirade.ini");
}

std::filesystem::path ReadmeFilePath()
{
    return fileInProgramFolder(u"Readme.txt");
}

} // namespace didirade
