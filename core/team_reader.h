// Reads a '00 team text file into the team table.
#pragma once

#include "core/team_table.h"
#include "platform/file_error.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace didirade {

/// No team line comes near this many bytes; a longer line stops the reading, so that memory
/// stays bounded whatever the input, and the check refuses the file.
inline constexpr std::size_t kLineByteLimit = 64 * 1024;

/// Reads the file at `path` into `table`, which the caller has emptied. Judges nothing: whatever
/// the file holds goes into the fields its sections name. Reads only as far as the scan goes (to
/// the thirteenth separator line or the end), with blocking reads, so a pipe gives the same
/// table as a file. Records in table.Origins the line each record came from. Says why when the
/// file could not be opened or read to the end; the table then holds what was read before.
std::optional<FileError> ReadTeamText(const std::filesystem::path &path, TeamTable &table);

/// The same on the program's standard input, which is left open; errors name the path "-".
std::optional<FileError> ReadTeamStandardInput(TeamTable &table);

/// The same on bytes already in memory.
void ReadTeamBytes(std::string_view bytes, TeamTable &table);

namespace detail {

/// Fills the front of the span with the next bytes of the input and says how many; 0 at its end.
using ChunkSource = std::function<std::size_t(std::span<char>)>;

/// The reading itself, on bytes that come in pieces of any size.
void ReadTeamChunks(ChunkSource source, TeamTable &table);

} // namespace detail

} // namespace didirade
