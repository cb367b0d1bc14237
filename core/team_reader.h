// Reads a '00 team text file into the team table.
#pragma once

#include "core/team_table.h"

#include <filesystem>
#include <string_view>

namespace didirade {

/// Reads the file at `path` into `table`, which the caller has emptied. Judges nothing: whatever
/// the file holds goes into the fields its sections name, and a missing or unreadable file reads
/// as an empty one. Records in table.Origins the line each record came from.
void ReadTeamText(const std::filesystem::path &path, TeamTable &table);

/// The same on bytes already in memory.
void ReadTeamBytes(std::string_view bytes, TeamTable &table);

} // namespace didirade
