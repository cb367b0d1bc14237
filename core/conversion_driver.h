// One whole conversion: read, check, apply the UNIFORM rules, write, tell the user.
#pragma once

#include "core/conversion_effects.h"
#include "core/team_table.h"
#include "settings/option_settings.h"

#include <filesystem>

namespace didirade {

enum class ConversionOutcome {
    Done,
    OutputFailed,
    InvalidInput,
};

/// The title and text of the message that refuses an input file.
const std::u16string &FailedTitle();
std::u16string InvalidInputText();

/// Converts the '00 team file at `input` into the older layout at `output`. The table is emptied
/// first and keeps what this run left in it. Exactly one message is shown; after a success the
/// editor is started on the output when ExeTextEditor is on.
ConversionOutcome ConvertTeamText(const std::filesystem::path &input,
    const std::filesystem::path &output, const OptionSettings &options, TeamTable &table,
    ConversionEffects &effects);

} // namespace didirade
