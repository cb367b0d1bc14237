// Includes from below and from its own layer only: the layer check must let it be.
#pragma once

#include "core/conversion_options.h"
#include "platform/file_error.h"
#include "settings/ini_file.h"
#include "text/trim.h"

#include <string>
