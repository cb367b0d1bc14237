#include "core/team_table.h"

namespace didirade {
namespace {

template<typename Values>
void clearAll(Values &values)
{
    for (auto &value : values)
        value.clear();
}

} // namespace

// Clears in place: a fresh table is some 190 KB, too much to build and move on every run.
void TeamTable::Clear()
{
    for (TeamData &team : Teams) {
        for (auto *text :
            {&team.TeamName, &team.ShortName, &team.Mark, &team.Bgm, &team.Symbol, &team.Stadium})
            text->clear();
        clearAll(team.Uniform);
        clearAll(team.Manager.Values);
        for (auto &fielder : team.Fielders)
            clearAll(fielder.Values);
        for (auto &pitcher : team.Pitchers)
            clearAll(pitcher.Values);
    }
    Origins.fill(TeamOrigin {});
}

} // namespace didirade
