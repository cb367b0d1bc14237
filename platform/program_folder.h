// Where the program's own files are: the read-me and the settings, found from the folder of the
// running executable, in the system's own bytes from start to end.
#pragma once

#include <filesystem>

namespace didirade {

/// The folder that holds the running executable, as the system reports it (without a trailing
/// separator unless it is the root). "." (the current folder) when the system cannot tell.
std::filesystem::path ProgramFolder();

/// The user's folder for programs' settings: $XDG_CONFIG_HOME when it is an absolute path, else
/// ".config" in the home folder; on Windows %APPDATA%. Empty when there is none.
std::filesystem::path UserConfigFolder();

/// "Didirade.ini" beside the program when one is there already or the user may write that
/// folder, as a copy kept in a folder of its own has it; otherwise "didirade/Didirade.ini" in the
/// user's configuration folder (on Windows "Didirade\\Didirade.ini"), as an installed program has
/// it.
std::filesystem::path SettingsFilePath(
    const std::filesystem::path &programFolder, const std::filesystem::path &userConfigFolder);

/// "Readme.txt" beside the program when one is there, as a copy run from its own folder has it;
/// otherwise the installed one, "share/doc/didirade/Readme.txt" beside the program's "bin".
std::filesystem::path ReadmeFilePath(const std::filesystem::path &programFolder);

/// The same for the running program and the user running it.
std::filesystem::path SettingsFilePath();
std::filesystem::path ReadmeFilePath();

} // namespace didirade
