// What a whole run of didirade-convert on the sample costs next to iconv copying the same file
// from code page 932 to code page 932: both started as processes the same way, through
// didirade-peak-rss, so start-up, converter loading and writing count alike.
#include "measured_run.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using didirade::bench::ChildRun;
using didirade::bench::RunMeasured;
using didirade::bench::ScratchFolder;

// The iconv program on the search path, as a shell would find it; empty when there is none.
std::string iconvProgram()
{
    const char *path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/bin:/bin";
    while (!folders.empty()) {
        const std::size_t end = std::min(folders.find(':'), folders.size());
        const fs::path candidate = fs::path(folders.substr(0, end)) / "iconv";
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        folders.remove_prefix(std::min(end + 1, folders.size()));
    }
    return {};
}

enum class Program { Converter, Iconv };

void ConvertSampleProcess(benchmark::State &state, Program program)
{
    const ScratchFolder folder("didirade-cp932");
    const std::string input = DIDIRADE_EXAMPLES_DIR "/sample-00.txt";
    const std::string output = (folder.path / "out.txt").string();
    std::vector<std::string> arguments {DIDIRADE_CONVERT_EXE, input, output};
    if (program == Program::Iconv) {
        const std::string iconv = iconvProgram();
        if (iconv.empty()) {
            state.SkipWithError("no iconv program on the search path");
            return;
        }
        arguments = {iconv, "-f", "CP932", "-t", "CP932", "-o", output, input};
    }
    ChildRun child;
    for (auto _ : state)
        child = RunMeasured(arguments);
    if (child.status != 0)
        state.SkipWithError(("exit status " + std::to_string(child.status)).c_str());
    state.counters["peak_MB"] = child.peakMegabytes;
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(input)));
}
BENCHMARK_CAPTURE(ConvertSampleProcess, didirade_convert, Program::Converter)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ConvertSampleProcess, iconv, Program::Iconv)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
