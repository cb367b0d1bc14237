// One whole conversion: read, check, apply the UNIFORM rules, write, tell the user.
#pragma once

#include "core/conversion_effects.h"
#include "core/team_table.h"
#include "settings/option_settings.h"
#include "text/file_error.h"

#include <filesystem>
#include <optional>

namespace didirade {

enum class ConversionOutcome {
    Done,
    OutputFailed,
    InvalidInput,
};

/// The title and text of the message that refuses an input file.
const std::u16string &FailedTitle();
std::u16string InvalidInputText();

struct ConversionResult
{
    ConversionOutcome outcome = ConversionOutcome::Done;
    /// Why the input could not be read or the output not written, when that is what ended it.
    std::optional<FileError> error;
};

/// Converts the '00 team file at `input` into the older layout at `output`. The table is emptied
/// first and keeps what this run left in it. Exactly one message is shown, its details saying
/// what is wrong with the input or why a file could not be read or written; after a success the
/// editor is started on the output when ExeTextEditor is on. An input that cannot be read is
/// refused as invalid; running out of memory, which is no fault of the file, fails the output.
ConversionResult ConvertTeamText(const std::filesystem::path &input,
    const std::filesystem::path &output, const OptionSettings &options, TeamTable &table,
    ConversionEffects &effects);

} // namespace didirade
