// A core header that reaches up into the settings: the layer check must name it.
#pragma once

#include "core/team_table.h"
#include "settings/option_settings.h"
