// didirade-convert: the conversion without a window, for scripts and terminals.
#include "cli/command_line.h"
#include "cli/terminal_report.h"
#include "core/conversion_driver.h"
#include "platform/console_text.h"
#include "text/utf8.h"

#include <csignal>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace didirade;

constexpr int kExitConverted = 0;
constexpr int kExitInvalidInput = 1;
constexpr int kExitFailed = 2; // the output could not be written, or memory ran out
constexpr int kExitUsage = 64; // EX_USAGE

int exitStatus(ConversionOutcome outcome)
{
    switch (outcome) {
    case ConversionOutcome::Done:
        return kExitConverted;
    case ConversionOutcome::InvalidInput:
        return kExitInvalidInput;
    case ConversionOutcome::OutputFailed:
        break;
    }
    return kExitFailed;
}

// A check is the conversion without its writing, told the same way.
int convert(const cli::CommandLine &command)
{
    const bool checkOnly = command.action == cli::Action::Check;
    TeamTable table;
    const ConversionResult result = checkOnly
        ? CheckTeamText(command.input, table)
        : ConvertTeamText(command.input, command.output,
            {.convertUniform = command.convertUniform, .cutUniform = command.cutUniform}, table);
    cli::PrintResult(
        ConsoleError(), result, command.input, {.checkOnly = checkOnly, .quiet = command.quiet});
    return exitStatus(result.outcome);
}

int run(const std::vector<std::string> &arguments)
{
    const cli::CommandLine command = cli::ParseCommandLine(arguments);
    switch (command.action) {
    case cli::Action::Help:
        ConsoleOutput() << cli::UsageText();
        return kExitConverted;
    case cli::Action::Version:
        ConsoleOutput() << "didirade-convert " DIDIRADE_VERSION "\n";
        return kExitConverted;
    case cli::Action::Usage:
        ConsoleError() << "didirade-convert: " << command.error << '\n' << cli::HelpHint();
        return kExitUsage;
    case cli::Action::Check:
    case cli::Action::Convert:
        return convert(command);
    }
    return kExitUsage;
}

} // namespace

#ifdef _WIN32

// The arguments as Windows has them, in UTF-16, so that any file name can be given; they go on
// as UTF-8 like everywhere else.
int wmain(int argc, wchar_t **argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(
            ToUtf8(std::u16string(argv[i], argv[i] + std::char_traits<wchar_t>::length(argv[i]))));
    return run(arguments);
}

#else

int main(int argc, char **argv)
{
#ifdef SIGXFSZ
    // A file size limit then fails the write like a full disk, instead of killing the program
    // with its output half made.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // Likewise a reader of standard output that went away: the write fails and says so.
    std::signal(SIGPIPE, SIG_IGN);
    return run(std::vector<std::string>(argv + 1, argv + argc));
}

#endif
