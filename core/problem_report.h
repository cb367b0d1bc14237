// Why a team table is not a complete '00 team set, told in plain Japanese lines that point at the
// input file's lines, so that the user can find and fix them in a text editor.
#pragma once

#include "core/team_table.h"

#include <cstddef>
#include <string>
#include <vector>

namespace didirade {

/// Problems beyond this many are counted, not listed.
inline constexpr std::size_t kProblemLineLimit = 50;

struct ProblemReport
{
    std::vector<std::u16string> Lines; ///< one problem a line, at most kProblemLineLimit
    std::size_t MoreCount = 0; ///< problems beyond the first kProblemLineLimit
};

/// The problems that keep the table from being valid, in the order of the file: a line such as
/// "57行目: チーム3 野手5の「肩」が「b」です（S, A, B, C, D, E, - のいずれか）". A missing block or
/// section is one line, not one per value. A reading stopped at an overlong line gives that one
/// line. Lines is empty exactly when CheckTeamTable answers CheckValid.
ProblemReport ListTeamProblems(const TeamTable &table);

/// The lines joined by "\n", and a last line saying how many more there are when some were left
/// out.
std::u16string FormatProblemReport(const ProblemReport &report);

} // namespace didirade
