// Loading the four options from the settings file at start-up and saving them on OK.
#pragma once

#include "platform/file_error.h"
#include "settings/option_settings.h"

#include <filesystem>
#include <optional>

namespace didirade {

/// Reads the four options from section "Option", all from one reading of the file, so that they
/// come from one save even while another program saves. A missing file, section or key gives its
/// default (0, 0, 1, "notepad.exe"); an integer outside -32768..32767 gives 0. Each option is
/// taken on its own, so one bad value spoils no other. Never creates or changes the file.
void LoadOptions(OptionSettings &options, const std::filesystem::path &iniFile);

/// What a save of the options did.
struct OptionsSaveResult
{
    /// Why nothing was saved.
    std::optional<FileError> error;
    /// The first character of the editor that the settings file cannot hold (one that code page
    /// 932 has no form for), as a code point. The editor is then left out of the save: the file
    /// keeps the editor it had, or none.
    std::optional<char32_t> unsavedEditorCharacter;
};

/// Writes all four options, in their order, keeping everything else in the file: all four or,
/// on a failure, none. An editor that the file cannot hold is never written in another form:
/// the other three are saved without it. The file's folder is made when it is missing. An empty
/// editor is written as an empty value, so it loads back empty.
OptionsSaveResult SaveOptions(const OptionSettings &options, const std::filesystem::path &iniFile);

} // namespace didirade
