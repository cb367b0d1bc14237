// Lays the team table out in the older edition's fixed-column layout.
#pragma once

#include "core/finding.h"
#include "core/team_table.h"

#include <string>

namespace didirade {

/// The older layout of a table: its bytes, or the values it cannot lay out.
struct OldTeamText
{
    /// Every line of the layout as code page 932 bytes with CR LF endings; empty when a value
    /// could not be laid out.
    std::string bytes;
    /// The values so much wider than their column that the layout cannot hold them (ValueTooWide,
    /// at the line each came from, with its width in bytes), in the order of the layout.
    FindingList overwide;
};

/// Prints the table in the older layout, every team whole, in the order the layout describes.
OldTeamText FormatOldTeamText(const TeamTable &table);

} // namespace didirade
