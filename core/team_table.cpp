#include "core/team_table.h"

namespace didirade {

void TeamTable::Clear()
{
    Teams = {};
    Origins = {};
}

} // namespace didirade
