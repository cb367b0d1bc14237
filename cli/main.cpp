// didirade-convert: the conversion without a window, for scripts and terminals.
#include "cli/command_line.h"
#include "cli/terminal_effects.h"
#include "core/conversion_driver.h"
#include "core/problem_report.h"
#include "core/team_rules.h"
#include "platform/console_text.h"
#include "text/utf8.h"

#include <csignal>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace didirade;

constexpr int kExitConverted = 0;
constexpr int kExitInvalidInput = 1;
constexpr int kExitFailed = 2; // the output could not be written, or memory ran out
constexpr int kExitUsage = 64; // EX_USAGE

// Like a conversion that stops before writing: a refused file gets the same message and list.
int check(const cli::CommandLine &command)
{
    TeamTable table;
    cli::TerminalEffects effects(ConsoleError(), command.quiet);
    std::optional<FileError> error;
    try {
        error = ReadTeamInput(command.input, table);
        if (!error && CheckTeamTable(table) == CheckValid) {
            if (!command.quiet)
                ConsoleError() << "正しい '00 版のチームデータのテキストファイルです。\n";
            return kExitConverted;
        }
        if (!error || error->fault != FileFault::OutOfMemory) {
            effects.showMessage(InvalidInputText(), FailedTitle(), kStyleStop,
                error ? std::u16string() : FormatProblemReport(ListTeamProblems(table)));
            effects.finish(error);
            return kExitInvalidInput;
        }
    } catch (const std::bad_alloc &) {
        error = FileError {FileAccess::Read, FileFault::OutOfMemory, command.input.path(), 0};
    }
    // Running out of memory says nothing about the file.
    effects.finish(error);
    return kExitFailed;
}

int convert(const cli::CommandLine &command)
{
    OptionSettings options;
    options.ConvertUniform = command.convertUniform ? 1 : 0;
    options.CutUniform = command.cutUniform ? 1 : 0;
    options.ExeTextEditor = 0;
    TeamTable table;
    cli::TerminalEffects effects(ConsoleError(), command.quiet);
    const ConversionResult result
        = ConvertTeamText(command.input, command.output, options, table, effects);
    effects.finish(result.error);
    switch (result.outcome) {
    case ConversionOutcome::Done:
        return kExitConverted;
    case ConversionOutcome::InvalidInput:
        return kExitInvalidInput;
    case ConversionOutcome::OutputFailed:
        return kExitFailed;
    }
    return kExitFailed;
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
        return check(command);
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
