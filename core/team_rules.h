// The check that decides whether a table is a complete '00 team set, and the two UNIFORM rules.
#pragma once

#include "core/team_table.h"

#include <cstdint>
#include <string_view>

namespace didirade {

enum TeamCheckResult : std::int16_t {
    CheckInvalid = 0,
    CheckNoSymbol = 1,
    CheckValid = 2,
};

/// Not blank once spaces, tabs and ideographic spaces are trimmed from both ends.
bool IsFilled(std::u16string_view text);
/// Exactly one of S A B C D E -, untrimmed and case-sensitive.
bool IsGrade(std::u16string_view text);

/// Valid only when all 12 teams are complete, every column keeping its rule (core/team_columns.h),
/// and every one has a SYMBOL; no SYMBOL anywhere in an otherwise complete table is
/// CheckNoSymbol. A reading stopped at an overlong line is invalid.
TeamCheckResult CheckTeamTable(const TeamTable &table);

/// UNIFORM entry 1 ending in "_h" ends in "1" instead, entry 2 ending in "_v" in "2".
void ConvertUniformSuffixes(TeamTable &table);
/// UNIFORM entries longer than 3 characters keep their first 3.
void CutUniformEntries(TeamTable &table);

} // namespace didirade
