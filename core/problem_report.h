// Why an input is refused, found in the table the reader filled and in what it noticed on the way.
#pragma once

#include "core/finding.h"
#include "core/team_table.h"

namespace didirade {

/// The problems that refuse the table, in the order of the file; empty exactly when the table
/// converts, that is when the check's walk (core/team_check.h) finds nothing. A file in the older
/// layout, or a reading stopped at an overlong line, is that one finding; otherwise the file's
/// encoding first when it is not code page 932, where the file ended when it ended inside a
/// section, the teams without SYMBOL next, then team by team
/// the sections that took a header or separator as a record, before the values that follow from
/// it, and the values that break their column's rule. A missing block or section is one finding,
/// not one per value.
FindingList ListTeamProblems(const TeamTable &table);

/// The finding that a taken line makes: the section short from there, or a ";" line read as a
/// record.
Finding TakenLineFinding(const TakenLine &taken);

} // namespace didirade
