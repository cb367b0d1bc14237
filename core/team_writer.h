// Prints the team table in the older edition's fixed-column layout.
#pragma once

#include "core/team_table.h"

#include <filesystem>
#include <optional>
#include <string>

namespace didirade {

/// The 504 lines of the older layout as code page 932 bytes with CR LF endings, or nothing when a
/// field is so much wider than its column that the layout cannot hold it.
std::optional<std::string> FormatOldTeamText(const TeamTable &table);

/// Writes the table to `path`, replacing the file only once every line is written. On false the
/// file at `path` is exactly as it was, or still absent.
bool WriteOldTeamText(const TeamTable &table, const std::filesystem::path &path);

} // namespace didirade
