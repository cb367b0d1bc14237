// What the user should know of an input that converts: the encoding it was read in, and what the
// reading passed over or read in a way the user may not expect.
#pragma once

#include "core/finding.h"
#include "core/team_table.h"

namespace didirade {

/// The encoding first when it is not code page 932, then in the order of the file: data rows
/// after a team's 16th fielder or 12th pitcher, the thirteenth separator and all after it, and
/// sections that took a header or separator as a record. Empty for a plain code page 932 file
/// that was read whole.
FindingList ListReadingNotices(const TeamTable &table);

} // namespace didirade
