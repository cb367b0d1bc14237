// Running a program as a child through didirade-peak-rss, for benchmarks that measure whole
// processes: its exit status and peak resident memory, and a folder for its files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace didirade::bench {

struct ChildRun
{
    int status = -1;
    double peakMegabytes = 0;
};

/// Runs `arguments` (the program first) with its messages discarded.
ChildRun RunMeasured(std::vector<std::string> arguments);

/// A private folder, removed with all it holds when this goes.
struct ScratchFolder
{
    explicit ScratchFolder(const std::string &name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    std::filesystem::path path;
};

} // namespace didirade::bench
