// Why an input is refused, found in the table the reader filled and in what it noticed on the way.
#pragma once

#include "core/finding.h"
#include "core/team_table.h"

namespace didirade {

/// The problems that refuse the table, in the order of the file. A file in the older layout, or
/// a reading stopped at an overlong line, is that one finding; otherwise the file's encoding
/// first when it is not code page 932, the teams without SYMBOL next, then team by team the
/// sections that took a header or separator as a record, before the values that follow from it,
/// and the values that break their column's rule. A missing block or section is one finding, not
/// one per value. Empty exactly when CheckTeamTable answers CheckValid and every character can be
/// written in code page 932.
FindingList ListTeamProblems(const TeamTable &table);

/// Whether a value holds a character that code page 932 cannot, which nothing may write as "?",
/// or whose bytes would not read back as it (U+0080, a lead byte alone). Only a file read in
/// another encoding can: every code page 932 byte decodes to a character that has its bytes.
bool HasUnwritableCharacter(const TeamTable &table);

/// The values too long for the older layout's columns, each at its input line.
FindingList ListOverwideValues(const TeamTable &table);

/// The finding that a taken line makes: the section short from there, or a ";" line read as a
/// record.
Finding TakenLineFinding(const TakenLine &taken);

} // namespace didirade
