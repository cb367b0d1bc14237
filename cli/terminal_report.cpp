#include "cli/terminal_report.h"

#include "core/conversion_messages.h"
#include "core/file_error_text.h"
#include "core/finding_text.h"
#include "text/utf8.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>

namespace didirade::cli {
namespace {

constexpr std::string_view kValidInput = "正しい '00 版のチームデータのテキストファイルです。";
constexpr std::string_view kValidButTooWide
    = "'00 版のチームデータのテキストファイルですが、旧版の形式の欄に収まらない値があります。";

bool onlyTooWide(const FindingList &problems)
{
    return !problems.items.empty()
        && std::all_of(problems.items.begin(), problems.items.end(),
            [](const Finding &f) { return f.kind == FindingKind::ValueTooWide; });
}

// The findings' lines, each after `prefix`.
void printFindings(std::ostream &err, const FindingList &findings, std::string_view prefix)
{
    const std::string text = ToUtf8(FormatFindings(findings));
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        err << prefix << std::string_view(text).substr(start, end - start) << '\n';
        start = end + 1;
    }
}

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
        if (!result.notices.empty()) {
            if (!style.quiet)
                err << '\n';
            printFindings(err, result.notices, "");
        }
    } else if (style.checkOnly && result.outcome == ConversionOutcome::OutputFailed) {
        // Memory ran out; a check writes nothing, so no output failed.
        if (result.error)
            printFileError(err, *result.error);
    } else if (result.error && !inputUnread) {
        printMessage(err, result.outcome);
        printFileError(err, *result.error);
    } else if (result.outcome == ConversionOutcome::OutputFailed) {
        // Not the output file's fault: the last lines name the values, at their input lines.
        printMessage(err, result.outcome);
        printFindings(err, result.problems, "didirade-convert: " + PathUtf8(input.path()) + ": ");
    } else {
        // A valid '00 file that the older layout cannot hold is no invalid file.
        if (style.checkOnly && onlyTooWide(result.problems))
            err << kValidButTooWide << '\n';
        else
            printMessage(err, result.outcome);
        if (!result.problems.empty()) {
            err << '\n';
            printFindings(err, result.problems, "");
        }
    }
    err.flush();
}

} // namespace didirade::cli
