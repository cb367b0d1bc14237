// Runs the real didirade-convert program as a child process, as a user or a script would.
#pragma once

#include "temp_dir.h"

#include <sys/resource.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace didirade::test {

struct ConvertRun
{
    int status = -1; ///< the exit status, or -1 when a signal ended the program
    int signal = 0; ///< the signal that ended it, if one did
    std::string out;
    std::string err;
};

/// Limits for the child; its signals are at their defaults, as a user's shell has them.
struct ChildLimits
{
    std::optional<rlim_t> fileSize;
    std::optional<rlim_t> addressSpace;
};

/// The child's standard input and output where the defaults will not do.
struct ChildStreams
{
    /// Opened as standard input; none (the default) gives /dev/null, never the test's terminal.
    std::filesystem::path input;
    /// Standard output a pipe whose reader has gone, instead of a file in `logs`.
    bool outputReaderGone = false;
};

/// Starts the converter with its standard output and error going to files in `logs`.
pid_t StartConvert(const TempDir &logs, const std::vector<std::string> &arguments,
    const ChildLimits &limits = {}, const ChildStreams &streams = {});

/// Waits for a started converter and collects what it said.
ConvertRun WaitConvert(pid_t pid, const TempDir &logs);

inline ConvertRun RunConvert(const TempDir &logs, const std::vector<std::string> &arguments,
    const ChildLimits &limits = {}, const ChildStreams &streams = {})
{
    return WaitConvert(StartConvert(logs, arguments, limits, streams), logs);
}

inline bool Contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

/// Runs a bash command line with the converter's path as $0, for pipes and process substitution.
int RunShell(const std::string &commandLine, const std::vector<std::string> &arguments);

} // namespace didirade::test
