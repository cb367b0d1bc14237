// One whole conversion: read, check, apply the UNIFORM rules, write; and what came of it.
#pragma once

#include "core/conversion_options.h"
#include "core/conversion_result.h"
#include "core/endpoint.h"
#include "core/team_table.h"
#include "platform/file_error.h"

#include <optional>

namespace didirade {

/// Reads the '00 team file at `input` into `table`, which the caller has emptied; ReadTeamText
/// says the rest.
std::optional<FileError> ReadTeamInput(const Endpoint &input, TeamTable &table);

/// Converts the '00 team file at `input` into the older layout at `output`. The table is emptied
/// first and keeps what this run left in it. Shows nothing and starts nothing: the result says
/// what happened. An input that cannot be read is refused as invalid; running out of memory,
/// which is no fault of the file, fails the output, and so does a value too long for the older
/// layout, which the result names at its input line. Standard output gets the whole result in
/// one go after the check, or nothing when the input is refused.
ConversionResult ConvertTeamText(const Endpoint &input, const Endpoint &output,
    const ConversionOptions &options, TeamTable &table);

/// The same conversion up to the point of writing: Done when the input would convert with no
/// UNIFORM rule. A value too long for the older layout refuses it here; running out of memory is
/// OutputFailed, as in a conversion, though nothing is written.
ConversionResult CheckTeamText(const Endpoint &input, TeamTable &table);

} // namespace didirade
