// What the command-line converter was asked to do.
#pragma once

#include "core/endpoint.h"

#include <string>
#include <vector>

namespace didirade::cli {

enum class Action {
    Convert,
    Check,
    Help,
    Version,
    Usage, ///< the arguments make no sense; `error` says why
};

struct CommandLine
{
    Action action = Action::Usage;
    bool convertUniform = false;
    bool cutUniform = false;
    bool quiet = false; ///< no message when all went well
    Endpoint input;
    Endpoint output;
    std::string error; ///< in Japanese, as the help is
};

/// Reads the arguments after the program name, in UTF-8. "-" is standard input as INPUT and
/// standard output as OUTPUT; "--" ends the options, so a file whose name starts with "-" can still
/// be named (a file named "-" itself as "./-").
CommandLine ParseCommandLine(const std::vector<std::string> &arguments);

/// The --help text.
std::string UsageText();

/// The line after a usage error that points to the help.
std::string HelpHint();

} // namespace didirade::cli
