// Builds '00 team files in code, so a test shows the very lines it reads.
#pragma once

#include "core/team_table.h"

#include <string>
#include <string_view>
#include <vector>

namespace didirade::test {

using Lines = std::vector<std::u16string>;

/// A complete, valid block for team n, '00 headers and all: 42 lines, the last one empty. Values
/// carry the team number so a test can tell teams apart.
Lines ValidTeamBlock(int n);

/// Twelve valid blocks.
Lines ValidTeamFile();

/// Each line encoded in code page 932 and followed by `ending`.
std::string ToFileBytes(const Lines &lines, std::string_view ending = "\r\n");

/// The lines as today's editors save them, CR LF after each.
enum class SavedAs {
    Utf8,
    Utf8WithBom,
    Utf16LittleEndian, ///< with its byte order mark
    Utf16BigEndian, ///< with its byte order mark
    Utf16LittleEndianWithoutMark,
    Utf16BigEndianWithoutMark,
};
std::string ToFileBytes(const Lines &lines, SavedAs encoding);

/// A table that the check accepts, filled in code.
TeamTable ValidTable();

/// Line numbers inside ValidTeamBlock (0-based), for tests that change one line.
inline constexpr std::size_t kTeamHeaderLine = 1;
inline constexpr std::size_t kTeamDataLine = 2;
inline constexpr std::size_t kUniformDataLine = 5;
inline constexpr std::size_t kManagerHeaderLine = 7;
inline constexpr std::size_t kManagerDataLine = 8;
inline constexpr std::size_t kFielderHeaderLine = 10;
inline constexpr std::size_t kFirstFielderLine = 11;
inline constexpr std::size_t kPitcherHeaderLine = 28;
inline constexpr std::size_t kFirstPitcherLine = 29;
inline constexpr std::size_t kBlockLineCount = 42;

/// Where line `lineInBlock` of team n's block stands in ValidTeamFile(): its index in the lines,
/// and its 1-based line number in the file.
constexpr std::size_t FileIndex(int n, std::size_t lineInBlock)
{
    return 1 + kBlockLineCount * static_cast<std::size_t>(n - 1) + lineInBlock;
}
constexpr std::int32_t FileLine(int n, std::size_t lineInBlock)
{
    return static_cast<std::int32_t>(FileIndex(n, lineInBlock) + 1);
}

} // namespace didirade::test
