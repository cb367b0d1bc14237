// What a value must be to keep its column's rule, and the two UNIFORM rules.
#pragma once

#include "core/team_table.h"

#include <string_view>

namespace didirade {

/// Not blank once spaces, tabs and ideographic spaces are trimmed from both ends.
bool IsFilled(std::u16string_view text);
/// Exactly one of S A B C D E -, untrimmed and case-sensitive.
bool IsGrade(std::u16string_view text);

/// Whether a value keeps its column's rule.
bool Keeps(ColumnRule rule, std::u16string_view value);

/// UNIFORM entry 1 ending in "_h" ends in "1" instead, entry 2 ending in "_v" in "2".
void ConvertUniformSuffixes(TeamTable &table);
/// UNIFORM entries longer than 3 characters keep their first 3.
void CutUniformEntries(TeamTable &table);

} // namespace didirade
