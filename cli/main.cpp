// didirade-convert: the conversion without a window, for scripts and terminals.
#include "cli/command_line.h"
#include "cli/terminal_effects.h"
#include "core/conversion_driver.h"
#include "core/problem_report.h"
#include "core/team_reader.h"
#include "core/team_rules.h"

#include <iostream>

namespace {

using namespace didirade;

constexpr int kExitConverted = 0;
constexpr int kExitInvalidInput = 1;
constexpr int kExitOutputFailed = 2;
constexpr int kExitUsage = 64; // EX_USAGE

// Like a conversion that stops before writing: a refused file gets the same message and list.
int check(const std::filesystem::path &input)
{
    TeamTable table;
    ReadTeamText(input, table);
    if (CheckTeamTable(table) == CheckValid) {
        std::cout << "正しい '00 版のチームデータのテキストファイルです。\n";
        return kExitConverted;
    }
    cli::TerminalEffects(std::cout, std::cerr)
        .showMessage(InvalidInputText(), FailedTitle(), kStyleStop,
            FormatProblemReport(ListTeamProblems(table)));
    return kExitInvalidInput;
}

int convert(const cli::CommandLine &command)
{
    OptionSettings options;
    options.ConvertUniform = command.convertUniform ? 1 : 0;
    options.CutUniform = command.cutUniform ? 1 : 0;
    options.ExeTextEditor = 0;
    TeamTable table;
    cli::TerminalEffects effects(std::cout, std::cerr);
    switch (ConvertTeamText(command.input, command.output, options, table, effects)) {
    case ConversionOutcome::Done:
        return kExitConverted;
    case ConversionOutcome::InvalidInput:
        return kExitInvalidInput;
    case ConversionOutcome::OutputFailed:
        return kExitOutputFailed;
    }
    return kExitOutputFailed;
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const cli::CommandLine command = cli::ParseCommandLine(arguments);
    switch (command.action) {
    case cli::Action::Help:
        std::cout << cli::UsageText();
        return kExitConverted;
    case cli::Action::Version:
        std::cout << "didirade-convert " DIDIRADE_VERSION "\n";
        return kExitConverted;
    case cli::Action::Usage:
        std::cerr << "didirade-convert: " << command.error << "\n\n" << cli::UsageText();
        return kExitUsage;
    case cli::Action::Check:
        return check(command.input);
    case cli::Action::Convert:
        return convert(command);
    }
    return kExitUsage;
}
