// Start-up: load the options, then show the main window.
#pragma once

#include "ui/program_context.h"

#include <QStringList>

#include <memory>

namespace didirade {

class frmRURAR;

/// Loads the options from the context's settings file and shows the main window, not modally,
/// with the files the program was started with (the input, then the output) in its boxes. The
/// program then lives in the window's events.
std::unique_ptr<frmRURAR> Main(const ProgramContext &context, const QStringList &files = {});

} // namespace didirade
