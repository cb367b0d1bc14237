// Prints the team table in the older edition's fixed-column layout.
#pragma once

#include "core/team_columns.h"
#include "core/team_table.h"
#include "platform/file_error.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace didirade {

/// The 504 lines of the older layout as code page 932 bytes with CR LF endings, or nothing when a
/// field is so much wider than its column that the layout cannot hold it.
std::optional<std::string> FormatOldTeamText(const TeamTable &table);

/// The values that FormatOldTeamText cannot lay out: more than 32,768 bytes wider than their
/// column, whose padding the older format counts in 16 bits.
std::vector<ValueRef> FindOverwideValues(const TeamTable &table);

/// Writes the table to `path`, replacing the file only once every line is written. Says why when
/// it could not; the file at `path` is then exactly as it was, or still absent.
std::optional<FileError> WriteOldTeamText(
    const TeamTable &table, const std::filesystem::path &path);

/// Writes the table to the program's standard output, all at once and only when the whole layout
/// could be made. Says why when it could not, naming the path "-".
std::optional<FileError> WriteOldTeamStandardOutput(const TeamTable &table);

} // namespace didirade
