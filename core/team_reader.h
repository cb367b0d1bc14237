// Reads a '00 team text file into the team table.
#pragma once

#include "core/encoded_source.h"
#include "core/team_table.h"
#include "platform/file_error.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace didirade {

/// Reads the file at `path` into `table`, which the caller has emptied. Judges nothing: whatever
/// the file holds goes into the fields its sections name. Reads only as far as the scan goes (to
/// the thirteenth separator line or the end), with blocking reads, so a pipe gives the same
/// table as a file. A file with a UTF-8 or UTF-16 byte order mark, or whose first Japanese
/// header is in UTF-8, is read as such; any other as code page 932. Records in table.Origins the
/// line each record came from, and in table.Notes what the report may need to explain: the
/// encoding, the first header of the older layout, lines that sections took as records although
/// they were headers, data rows after the last fielder or pitcher, the thirteenth separator.
/// Says why when the file could not be opened or read to the end; the table then holds what was
/// read before.
std::optional<FileError> ReadTeamText(const std::filesystem::path &path, TeamTable &table);

/// The same on the program's standard input, which is left open; errors name the path "-".
std::optional<FileError> ReadTeamStandardInput(TeamTable &table);

/// The same on bytes already in memory.
void ReadTeamBytes(std::string_view bytes, TeamTable &table);

namespace detail {

/// The reading itself, on bytes that come in pieces of any size.
void ReadTeamChunks(ChunkSource source, TeamTable &table);

} // namespace detail

} // namespace didirade
