// What a whole run of didirade-convert on the sample costs next to iconv copying the same file
// from code page 932 to code page 932: both started as processes the same way, through
// didirade-peak-rss, so start-up, converter loading and writing count alike.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ChildRun
{
    int status = -1;
    double peakMegabytes = 0;
};

// Runs the program through didirade-peak-rss and reads back its exit status and peak memory.
ChildRun run(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), DIDIRADE_PEAK_RSS_EXE);
    int report[2];
    if (::pipe(report) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(report[1], 1);
        std::vector<char *> argv;
        for (auto &argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(report[1]);
    char text[64] = {};
    const ssize_t got = ::read(report[0], text, sizeof text - 1);
    ::close(report[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ChildRun child;
    long kibibytes = 0;
    if (got > 0 && std::sscanf(text, "%d %ld", &child.status, &kibibytes) == 2)
        child.peakMegabytes = static_cast<double>(kibibytes) / 1024.0;
    return child;
}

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

// A private folder for the output files, removed afterwards.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "didirade-cp932-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        path = pattern;
    }
    ~ScratchFolder() { fs::remove_all(path); }
    fs::path path;
};

enum class Program { Converter, Iconv };

void ConvertSampleProcess(benchmark::State &state, Program program)
{
    ScratchFolder folder;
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
        child = run(arguments);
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
