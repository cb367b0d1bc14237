// Loading the four options from the settings file at start-up and saving them on OK.
#pragma once

#include "platform/file_error.h"
#include "settings/option_settings.h"

#include <filesystem>
#include <optional>

namespace didirade {

/// Reads the four options from section "Option". A missing file, section or key gives its
/// default (0, 0, 1, "notepad.exe"); an integer outside -32768..32767 gives 0. Each option is
/// read on its own, so one bad value spoils no other. Never creates or changes the file.
void LoadOptions(OptionSettings &options, const std::filesystem::path &iniFile);

/// Writes all four options, in their order, keeping everything else in the file: all four or,
/// on a failure, which is returned, none. The file's folder is made when it is missing. An empty
/// editor is written as an empty value, so it loads back empty.
std::optional<FileError> SaveOptions(
    const OptionSettings &options, const std::filesystem::path &iniFile);

} // namespace didirade
