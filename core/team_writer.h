// Lays the team table out in the older edition's fixed-column layout.
#pragma once

#include "core/endpoint.h"
#include "core/finding.h"
#include "core/team_table.h"
#include "platform/file_error.h"

#include <optional>
#include <string>

namespace didirade {

/// The older layout of a table: its bytes, or the values it cannot lay out.
struct OldTeamText
{
    /// Every line of the layout as code page 932 bytes with CR LF endings; empty when a value
    /// could not be laid out.
    std::string bytes;
    /// The values so much wider than their column that the layout cannot hold them (ValueTooWide,
    /// at the line each came from, with its width in bytes), in the order of the layout.
    FindingList overwide;
};

/// Prints the table in the older layout, every team whole, in the order the layout describes.
OldTeamText FormatOldTeamText(const TeamTable &table);

/// What writing the older layout came to.
struct OldTeamWrite
{
    /// The values the layout cannot hold, as FormatOldTeamText names them; nothing was written.
    FindingList overwide;
    /// Why the output could not be written; it is then exactly as it was, or still absent.
    std::optional<FileError> error;
};

/// Prints the table in the older layout and has the platform replace the output with it: the
/// file at the output's path only once every line is written, or standard output ("-") in one go.
/// Writes nothing when a value cannot be laid out.
OldTeamWrite WriteOldTeamText(const TeamTable &table, const Endpoint &output);

} // namespace didirade
