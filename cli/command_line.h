// What the command-line converter was asked to do.
#pragma once

#include <filesystem>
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
    std::filesystem::path input;
    std::filesystem::path output;
    std::string error;
};

/// Reads the arguments after the program name. "--" ends the options, so a file whose name
/// starts with "-" can still be named.
CommandLine ParseCommandLine(const std::vector<std::string> &arguments);

/// The --help text.
std::string UsageText();

} // namespace didirade::cli
