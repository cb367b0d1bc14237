// Runs the real didirade-convert program as a child process, as a user or a script would.
#pragma once

#include "temp_dir.h"
#include "text/utf8.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/types.h>
#endif

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace didirade::test {

#ifdef _WIN32
using ChildProcess = void *; ///< the process's HANDLE
using LimitValue = unsigned long long;
#else
using ChildProcess = pid_t;
using LimitValue = rlim_t;
#endif

struct ConvertRun
{
    int status = -1; ///< the exit status, or -1 when a signal ended the program
    int signal = 0; ///< the signal that ended it, if one did
    std::string out;
    std::string err;
};

/// Limits for the child; its signals are at their defaults, as a user's shell has them. Windows
/// has neither, and takes none.
struct ChildLimits
{
    std::optional<LimitValue> fileSize;
    std::optional<LimitValue> addressSpace;
    /// Another user to run as, whose only group is `group`; the test must run as root.
    std::optional<unsigned> user = std::nullopt;
    unsigned group = 0;
    /// A copy of the converter to run instead, where the build is out of that user's reach.
    std::string program {};
};

/// The child's standard input and output where the defaults will not do.
struct ChildStreams
{
    /// Opened as standard input; none (the default) gives the null device, never the test's
    /// terminal.
    std::filesystem::path input;
    /// Standard output a pipe whose reader has gone, instead of a file in `logs`.
    bool outputReaderGone = false;
};

/// Starts the converter with its standard output and error going to files in `logs`.
ChildProcess StartConvert(const TempDir &logs, const std::vector<std::string> &arguments,
    const ChildLimits &limits = {}, const ChildStreams &streams = {});

/// Waits for a started converter and collects what it said.
ConvertRun WaitConvert(ChildProcess child, const TempDir &logs);

inline ConvertRun RunConvert(const TempDir &logs, const std::vector<std::string> &arguments,
    const ChildLimits &limits = {}, const ChildStreams &streams = {})
{
    return WaitConvert(StartConvert(logs, arguments, limits, streams), logs);
}

inline bool Contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

#ifndef _WIN32
/// Runs a bash command line with the converter's path as $0, for pipes and process substitution.
int RunShell(const std::string &commandLine, const std::vector<std::string> &arguments);
#endif

/// A path as the converter takes it on its command line: UTF-8.
inline std::string ArgumentOf(const std::filesystem::path &path)
{
    return PathUtf8(path);
}

} // namespace didirade::test
