// Start-up: load the options, then show the main window.
#pragma once

#include "ui/program_context.h"

#include <memory>

namespace didirade {

class frmRURAR;

/// Loads the options from the context's settings file and shows the main window, not modally.
/// The program then lives in the window's events.
std::unique_ptr<frmRURAR> Main(const ProgramContext &context);

} // namespace didirade
