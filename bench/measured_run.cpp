/*
 * Starts a program under the peak-rss helper in a forked child, reads back the helper's single
 * "status KiB" line through a pipe, and turns it into a ChildRun; ScratchFolder makes a uniquely
 * named temporary folder and removes it with its contents.
 */
#include "measured_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace didirade::bench {

ChildRun RunMeasured(std::vector<std::string> arguments)
{
    // The helper becomes the program that is run, and the measured program becomes its first
    // argument.
    arguments.insert(arguments.begin(), DIDIRADE_PEAK_RSS_EXE);
    int report[2];
    if (::pipe(report) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(report[1], 1);
        ::dup2(null, 2);
        std::vector<char *> argv;
        for (auto &argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(report[1]);
    char text[64] = {};
    // One read of at most 63 bytes; the zeroed buffer keeps the text terminated for sscanf.
    const ssize_t got = ::read(report[0], text, sizeof text - 1);
    ::close(report[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ChildRun run;
    long kibibytes = 0;
    // When the line is missing or malformed, status stays -1 and the peak stays 0; "0 2048" gives
    // status 0 and 2.0 MB.
    if (got > 0 && std::sscanf(text, "%d %ld", &run.status, &kibibytes) == 2)
        run.peakMegabytes = static_cast<double>(kibibytes) / 1024.0;
    return run;
}

ScratchFolder::ScratchFolder(const std::string &name)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // Removal errors are ignored so that the destructor never throws.
    std::filesystem::remove_all(path, ignored);
}

} // namespace didirade::bench
