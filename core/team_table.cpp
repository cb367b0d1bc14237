#include "core/team_table.h"

namespace didirade {

// Clears in place: a fresh table is some 190 KB, too much to build and move on every run.
void TeamTable::Clear()
{
    for (TeamData &team : Teams)
        ForEachText(team, [](std::u16string &text) { text.clear(); });
    Origins.fill(TeamOrigin {});
    Notes = {};
}

} // namespace didirade
