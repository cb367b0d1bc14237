#include "cli/terminal_report.h"

#include "core/conversion_messages.h"
#include "core/file_error_text.h"
#include "core/finding_text.h"
#include "text/utf8.h"

#include <ostream>

namespace didirade::cli {
namespace {

constexpr std::string_view kValidInput = "正しい '00 版のチームデータのテキストファイルです。";

void printMessage(std::ostream &err, ConversionOutcome outcome)
{
    const OutcomeMessage &message = MessageOf(outcome);
    err << ToUtf8(message.title) << '\n';
    for (const auto line : message.lines)
        err << ToUtf8(line) << '\n';
}

// The path as the system has it, so that it can be pasted back into a command.
void printFileError(std::ostream &err, const FileError &error)
{
    err << "didirade-convert: " << PathUtf8(error.path) << ": " << ToUtf8(FileErrorReason(error))
        << '\n';
}

} // namespace

void PrintResult(
    std::ostream &err, const ConversionResult &result, const Endpoint &input, ReportStyle style)
{
    const bool inputUnread
        = result.outcome == ConversionOutcome::InvalidInput && result.error.has_value();
    // The cause first: the message after it only says what it led to.
    if (inputUnread)
        printFileError(err, *result.error);
    if (result.outcome == ConversionOutcome::Done) {
        if (!style.quiet) {
            if (style.checkOnly)
                err << kValidInput << '\n';
            else
                printMessage(err, result.outcome);
        }
        // Said even to a quiet run: something of the input did not go into the output as is.
        if (!result.notices.empty())
            err << (style.quiet ? "" : "\n") << ToUtf8(FormatFindings(result.notices)) << '\n';
    } else {
        printMessage(err, result.outcome);
        if (result.error && !inputUnread) {
            printFileError(err, *result.error);
        } else if (result.outcome == ConversionOutcome::OutputFailed) {
            for (const Finding &problem : result.problems.items)
                err << "didirade-convert: " << PathUtf8(input.path()) << ": "
                    << ToUtf8(FindingText(problem)) << '\n';
        } else if (!result.problems.empty()) {
            err << '\n' << ToUtf8(FormatFindings(result.problems)) << '\n';
        }
    }
    err.flush();
}

} // namespace didirade::cli
