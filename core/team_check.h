// The one walk of the layout over a table that finds what keeps it from converting, and the
// check's verdict taken from it.
#pragma once

#include "core/finding.h"
#include "core/team_table.h"

#include <cstdint>
#include <functional>

namespace didirade {

enum TeamCheckResult : std::int16_t {
    CheckInvalid = 0,
    CheckNoSymbol = 1,
    CheckValid = 2,
};

/// Calls found(finding) for each problem of record `record` of section `section` of team n, in
/// column order: a value that breaks its column's rule (ValueMissing, ValueNotGrade), a counted
/// column left blank (SymbolMissing, naming the team) and, in a file not read as code page 932, a
/// character that code page 932 cannot hold (CharacterUnwritable). A code page 932 file decodes
/// only to characters that read back.
void ForEachRecordProblem(const TeamTable &table, int n, const Section &section, int record,
    const std::function<void(Finding &&)> &found);

/// Calls found(finding) for every problem of the table: a reading stopped at an overlong line
/// (OverlongLine), then team by team each record's problems. The table converts exactly when
/// there is none.
void ForEachTableProblem(const TeamTable &table, const std::function<void(Finding &&)> &found);

/// Valid only when all 12 teams are complete, every column keeping its rule, and every one has a
/// SYMBOL; no SYMBOL anywhere in an otherwise complete table is CheckNoSymbol. A reading stopped
/// at an overlong line is invalid. Characters code page 932 cannot hold do not count here.
TeamCheckResult CheckTeamTable(const TeamTable &table);

} // namespace didirade
