// How fast the conversion runs, step by step and as a whole, in bytes of input per second.
#include "core/conversion_driver.h"
#include "core/problem_report.h"
#include "core/team_check.h"
#include "core/team_layout.h"
#include "core/team_reader.h"
#include "core/team_rules.h"
#include "core/team_writer.h"
#include "text/cp932.h"
#include "text/utf8.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace {

using namespace didirade;

const std::string &sampleBytes()
{
    static const std::string bytes = [] {
        std::ifstream in(std::string(DIDIRADE_EXAMPLES_DIR) + "/sample-00.txt", std::ios::binary);
        if (!in)
            throw std::runtime_error("examples/sample-00.txt is missing");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

TeamTable sampleTable()
{
    TeamTable table;
    ReadTeamBytes(sampleBytes(), table);
    return table;
}

// A private folder for the files of one benchmark, removed afterwards.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::string pattern
            = (std::filesystem::temp_directory_path() / "didirade-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        path = pattern;
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

void setBytes(benchmark::State &state, std::size_t bytesPerIteration)
{
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytesPerIteration));
}

void Read(benchmark::State &state)
{
    for (auto _ : state) {
        TeamTable table;
        ReadTeamBytes(sampleBytes(), table);
        benchmark::DoNotOptimize(table);
    }
    setBytes(state, sampleBytes().size());
}
BENCHMARK(Read);

// The same file as today's editors save it: UTF-8, found by its Japanese headers.
void ReadUtf8(benchmark::State &state)
{
    const std::string utf8 = ToUtf8(cp932::decode(sampleBytes()));
    for (auto _ : state) {
        TeamTable table;
        ReadTeamBytes(utf8, table);
        benchmark::DoNotOptimize(table);
    }
    setBytes(state, utf8.size());
}
BENCHMARK(ReadUtf8);

void Check(benchmark::State &state)
{
    const TeamTable table = sampleTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckTeamTable(table));
    setBytes(state, sampleBytes().size());
}
BENCHMARK(Check);

void Write(benchmark::State &state)
{
    const TeamTable table = sampleTable();
    std::size_t written = 0;
    for (auto _ : state) {
        const OldTeamText text = FormatOldTeamText(table);
        written = text.bytes.size();
        benchmark::DoNotOptimize(text);
    }
    setBytes(state, written);
}
BENCHMARK(Write);

// Read, check, rules and layout, without the disk.
void ConvertInMemory(benchmark::State &state)
{
    for (auto _ : state) {
        TeamTable table;
        ReadTeamBytes(sampleBytes(), table);
        if (!ListTeamProblems(table).empty())
            state.SkipWithError("the sample is not valid");
        ConvertUniformSuffixes(table);
        CutUniformEntries(table);
        benchmark::DoNotOptimize(FormatOldTeamText(table));
    }
    setBytes(state, sampleBytes().size());
}
BENCHMARK(ConvertInMemory);

// The whole conversion as the window runs it: read the file, write and sync the output.
void ConvertFiles(benchmark::State &state)
{
    ScratchFolder folder;
    const auto input = folder.path / "sample-00.txt";
    std::ofstream(input, std::ios::binary) << sampleBytes();
    const ConversionOptions options {true, true};
    TeamTable table;
    for (auto _ : state) {
        if (ConvertTeamText(input, folder.path / "old.txt", options, table).outcome
            != ConversionOutcome::Done)
            state.SkipWithError("the conversion failed");
    }
    setBytes(state, sampleBytes().size());
}
BENCHMARK(ConvertFiles)->UseRealTime();

// Reads `bytes` over and over, for inputs whose size the benchmark varies.
void measureReading(benchmark::State &state, const std::string &bytes)
{
    for (auto _ : state) {
        TeamTable table;
        ReadTeamBytes(bytes, table);
        benchmark::DoNotOptimize(table);
    }
    setBytes(state, bytes.size());
    state.SetComplexityN(static_cast<std::int64_t>(bytes.size()));
}

// Junk: long lines without a separator, to show that reading stays linear in the input.
void ReadJunk(benchmark::State &state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    std::string junk;
    junk.reserve(size);
    std::uint32_t seed = 12345;
    while (junk.size() < size) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t lineLength = 1 + (seed >> 8) % 20000;
        for (std::size_t i = 0; i < lineLength && junk.size() < size; ++i) {
            seed = seed * 1103515245u + 12345u;
            const auto byte = static_cast<char>(seed >> 24);
            junk.push_back(byte == '\r' || byte == '\n' ? 'x' : byte);
        }
        junk += "\r\n";
    }
    measureReading(state, junk);
}
BENCHMARK(ReadJunk)
    ->Arg(1 << 20)
    ->Arg(4 << 20)
    ->Arg(10 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// UNIFORM sections over and over, each with a hundred lines of code page 932's ideographic space,
// which are no blank in UTF-8: with no Japanese header to tell the encoding, each would look
// ahead for one. Reading must stay linear all the same.
void ReadUndecidedBlankLines(benchmark::State &state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    std::string bytes = cp932::encode(SeparatorText()) + "\r\n";
    while (bytes.size() < size) {
        bytes += cp932::encode(HeaderText(layout::kUniformLine00)) + "\r\n";
        for (int i = 0; i < 100; ++i)
            bytes += "\x81\x40\r\n";
    }
    measureReading(state, bytes);
}
BENCHMARK(ReadUndecidedBlankLines)
    ->Arg(64 << 10)
    ->Arg(1 << 20)
    ->Arg(4 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
