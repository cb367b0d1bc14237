// What the windows share with the rest of the program. The program fills it with the real
// effects and the files next to its executable; tests with fakes and a temporary folder.
#pragma once

#include <filesystem>

namespace didirade {

class WindowEffects;
class FileDialogs;
struct OptionSettings;
struct TeamTable;

struct ProgramContext
{
    OptionSettings &options; ///< the program's one `Options`
    TeamTable &table;
    WindowEffects &effects; ///< message boxes and the editor, for conversions and the read-me
    FileDialogs &dialogs;
    std::filesystem::path settingsFile; ///< Didirade.ini
    std::filesystem::path readmeFile; ///< Readme.txt
};

} // namespace didirade
