// What one conversion found, as a value: the front ends decide how to tell it.
#pragma once

#include "core/finding.h"
#include "platform/file_error.h"

#include <optional>

namespace didirade {

enum class ConversionOutcome {
    Done, ///< converted, or with a check only, found valid
    InvalidInput, ///< refused: the input is not a complete '00 team file, or cannot be read
    OutputFailed, ///< the output could not be made or written, or memory ran out
};

struct ConversionResult
{
    ConversionOutcome outcome = ConversionOutcome::Done;
    /// The file that could not be read or written, and why, when that is what ended it.
    std::optional<FileError> error {};
    /// Why the input was refused, when it was read and found wanting; or, when the output failed
    /// for it, the values too long for the older layout.
    FindingList problems {};
    /// What the user should know of an input that went through (Done).
    FindingList notices {};
};

} // namespace didirade
