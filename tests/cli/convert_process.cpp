/*
 * Starts the converter in a forked child with its standard input, output and error redirected, and
 * with optional resource limits and user. WaitConvert then waits for it and reads back the
 * captured output files. StartConvert must come first, with the same logs folder, since the child
 * writes logs/stdout and logs/stderr and WaitConvert reads them once it ends. RunShell instead
 * runs a bash line with the converter as $0 and returns only the exit status.
 */
#include "convert_process.h"

#include "file_bytes.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace didirade::test {
namespace {

// Builds the null-terminated pointer array execv takes; the pointers point into the strings' own
// buffers, so arguments must outlive the returned vector.
std::vector<char *> argv(std::vector<std::string> &arguments)
{
    std::vector<char *> pointers;
    for (auto &argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Sets only the soft limit and keeps the hard one read by getrlimit; an empty value leaves the
// inherited limit in place.
void setLimit(int resource, std::optional<rlim_t> value)
{
    if (!value)
        return;
    rlimit limit {};
    getrlimit(resource, &limit);
    limit.rlim_cur = *value;
    setrlimit(resource, &limit);
}

// Retries waitpid each time a signal interrupts it; any other failure gives -1.
int waitFor(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return status;
}

} // namespace

ChildProcess StartConvert(const TempDir &logs, const std::vector<std::string> &arguments,
    const ChildLimits &limits, const ChildStreams &streams)
{
    std::vector<std::string> command = arguments;
    // The program path becomes argv[0]; an empty limits.program runs the built converter.
    command.insert(command.begin(),
        limits.program.empty() ? std::string(DIDIRADE_CONVERT_EXE) : limits.program);
    const std::string inPath = streams.input.empty() ? "/dev/null" : streams.input.string();
    const std::string outPath = (logs / "stdout").string();
    const std::string errPath = (logs / "stderr").string();
    // Emptied here, as the child may not write to it, so that nothing of an earlier run is read.
    WriteBytes(logs / "stdout", "");
    // The parent gets the child's id, or -1 if fork failed, and returns it as it is; only the
    // child goes on.
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    const int in = ::open(inPath.c_str(), O_RDONLY);
    int out = -1;
    // A pipe whose read end is closed at once, so the converter's first write to standard output
    // meets no reader.
    if (streams.outputReaderGone) {
        int ends[2] = {-1, -1};
        if (::pipe(ends) == 0)
            ::close(ends[0]);
        out = ends[1];
    } else {
        out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // As a user's shell leaves them, whatever the test run inherited.
    for (const int signal : {SIGXFSZ, SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        std::signal(signal, SIG_DFL);
    // Set in the child only, so the test process keeps its own limits.
    setLimit(RLIMIT_FSIZE, limits.fileSize);
    setLimit(RLIMIT_AS, limits.addressSpace);
    // Groups, then group id, then user id: once the user id is no longer root the other two calls
    // would be refused. Any failure exits with 126 before the converter runs.
    if (limits.user) {
        const gid_t groups[] = {limits.group};
        if (::setgroups(1, groups) != 0 || ::setgid(limits.group) != 0
            || ::setuid(*limits.user) != 0)
            ::_exit(126);
    }
    ::execv(command[0].c_str(), argv(command).data());
    ::_exit(127);
}

ConvertRun WaitConvert(ChildProcess child, const TempDir &logs)
{
    const int status = waitFor(child);
    ConvertRun run;
    // Status -1 and the signal number when a signal ended the child; otherwise the exit status and
    // signal 0.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    run.out = ReadBytes(logs / "stdout");
    run.err = ReadBytes(logs / "stderr");
    return run;
}

int RunShell(const std::string &commandLine, const std::vector<std::string> &arguments)
{
    // bash -c takes the word after the command line as $0, so "$0" names the converter and the
    // arguments become $1 onward. The child's output and error go to the null device, and only the
    // exit status, or -1 after a signal, comes back.
    std::vector<std::string> command {"/bin/bash", "-c", commandLine, DIDIRADE_CONVERT_EXE};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(command[0].c_str(), argv(command).data());
        ::_exit(127);
    }
    const int status = waitFor(pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace didirade::test
