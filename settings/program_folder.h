// Where the program's own files are: the folder of the running executable.
#pragma once

#include <filesystem>
#include <string>

namespace didirade {

/// The folder that holds the running executable, as the system reports it (without a trailing
/// separator unless it is the root). "." (the current folder) when the system cannot tell.
std::u16string ProgramFolder();

/// "Didirade.ini" in the program's folder.
std::filesystem::path SettingsFilePath();

/// "Readme.txt" in the program's folder.
std::filesystem::path ReadmeFilePath();

} // namespace didirade
