// What a value must be to keep its column's rule, and the two UNIFORM rules.
#pragma once

#include "core/team_table.h"

#include <string_view>

namespace didirade {

/// Not blank once spaces, tabs and ideographic spaces are trimmed from both ends.
bool IsFilled(std::u16string_view text);
/// Exactly one of S A B C D E -, untrimmed and case-sensitive.
constexpr bool IsGrade(std::u16string_view text)
{
    if (text.size() != 1)
        return false;
    switch (text[0]) {
    case u'S':
    case u'A':
    case u'B':
    case u'C':
    case u'D':
    case u'E':
    case u'-':
        return true;
    default:
        return false;
    }
}

/// Whether a value keeps its column's rule. Inline, as every value of every table is checked.
inline bool Keeps(ColumnRule rule, std::u16string_view value)
{
    switch (rule) {
    case ColumnRule::Filled:
        return IsFilled(value);
    case ColumnRule::Grade:
        return IsGrade(value);
    case ColumnRule::Counted:
        break;
    }
    return true;
}

/// UNIFORM entry 1 ending in "_h" ends in "1" instead, entry 2 ending in "_v" in "2".
void ConvertUniformSuffixes(TeamTable &table);
/// UNIFORM entries longer than 3 characters keep their first 3.
void CutUniformEntries(TeamTable &table);

} // namespace didirade
