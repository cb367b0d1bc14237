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

/// "Didirade.ini" beside a program that runs from a folder of its own, when one is there already
/// or the user may write that folder; otherwise "didirade/Didirade.ini" in the user's
/// configuration folder (on Windows "Didirade\\Didirade.ini"), as an installed program has it.
/// On Windows every program's folder counts as its own; elsewhere only one with "Readme.txt"
/// beside it (a build, an unpacked archive): any other counts as installed, even with a
/// "Didirade.ini" beside it or a folder it may write.
std::filesystem::path SettingsFilePath(
    const std::filesystem::path &programFolder, const std::filesystem::path &userConfigFolder);

/// "Readme.txt" beside the program when one is there, as a copy run from its own folder has it;
/// otherwise the installed one beside the program's "bin": "share/didirade/Readme.txt", or
/// "share/doc/didirade/Readme.txt".
std::filesystem::path ReadmeFilePath(const std::filesystem::path &programFolder);

/// The same for the running program and the user running it.
std::filesystem::path SettingsFilePath();
std::filesystem::path ReadmeFilePath();

} // namespace didirade
