// What didirade-convert costs on inputs that are not team files or far too large: time and peak
// resident memory of the real program, run as a child process through didirade-peak-rss.
#include "measured_run.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using didirade::bench::ChildRun;
using didirade::bench::RunMeasured;
using didirade::bench::ScratchFolder;

ChildRun runConvert(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), DIDIRADE_CONVERT_EXE);
    return RunMeasured(std::move(arguments));
}

std::string readAll(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder for the large inputs, made once and removed at the end.
ScratchFolder &scratch()
{
    static ScratchFolder folder("didirade-bounds");
    return folder;
}

const fs::path &repeatedSample()
{
    static const fs::path path = [] {
        const std::string sample = readAll(fs::path(DIDIRADE_EXAMPLES_DIR) / "sample-00.txt");
        const fs::path file = scratch().path / "sample-1GB.txt";
        std::ofstream out(file, std::ios::binary);
        for (std::size_t written = 0; written < (std::size_t {1} << 30); written += sample.size())
            out.write(sample.data(), static_cast<std::streamsize>(sample.size()));
        return file;
    }();
    return path;
}

const fs::path &singleLine()
{
    static const fs::path path = [] {
        const fs::path file = scratch().path / "line-100MB.txt";
        std::ofstream out(file, std::ios::binary);
        const std::string chunk(1 << 20, 'x');
        for (int i = 0; i < 100; ++i)
            out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        out << "\r\n";
        return file;
    }();
    return path;
}

void report(benchmark::State &state, const ChildRun &run, int expectedStatus)
{
    if (run.status != expectedStatus)
        state.SkipWithError(("exit status " + std::to_string(run.status)).c_str());
    state.counters["peak_MB"] = run.peakMegabytes;
}

// A device that never ends is refused at once.
void CheckDevZero(benchmark::State &state)
{
    ChildRun run;
    for (auto _ : state)
        run = runConvert({"--check", "/dev/zero"});
    report(state, run, 1);
}
BENCHMARK(CheckDevZero)->UseRealTime()->Unit(benchmark::kMillisecond);

// Only the first twelve blocks of a 1 GB file are read.
void ConvertRepeatedSample1GB(benchmark::State &state)
{
    const fs::path &input = repeatedSample();
    const fs::path output = scratch().path / "old.txt";
    const fs::path expected = scratch().path / "sample-old.txt";
    runConvert({DIDIRADE_EXAMPLES_DIR "/sample-00.txt", expected.string()});
    ChildRun run;
    for (auto _ : state)
        run = runConvert({input.string(), output.string()});
    report(state, run, 0);
    if (readAll(output) != readAll(expected))
        state.SkipWithError("the output differs from the sample's own");
}
BENCHMARK(ConvertRepeatedSample1GB)->UseRealTime()->Unit(benchmark::kMillisecond);

// A line of 100 MB is refused as too long without being held.
void CheckSingleLine100MB(benchmark::State &state)
{
    const fs::path &input = singleLine();
    ChildRun run;
    for (auto _ : state)
        run = runConvert({"--check", input.string()});
    report(state, run, 1);
}
BENCHMARK(CheckSingleLine100MB)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
