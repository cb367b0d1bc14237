#include "cli/terminal_report.h"

#include "messages/conversion_messages.h"
#include "messages/file_error_text.h"
#include "messages/finding_text.h"
#include "text/utf8.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace didirade::cli {
namespace {

constexpr std::string_view kProgram = "didirade-convert: ";

bool onlyTooWide(const FindingList &problems)
{
    return !problems.items.empty()
        && std::all_of(problems.items.begin(), problems.items.end(),
            [](const Finding &f) { return f.kind == FindingKind::ValueTooWide; });
}

// The findings' lines, each after `prefix`, as the window lists them.
void printFindings(std::ostream &err, const FindingList &findings, std::string_view prefix)
{
    const std::string text = ToUtf8(FormatFindings(findings));
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        err << prefix << std::string_view(text).substr(start, end - start) << '\n';
        start = end + 1;
    }
}

// Lines that terminals and editors can follow, as compilers and grep print them: "INPUT:57: …"
// for a line of the input, "didirade-convert: INPUT: …" for a block or the whole file.
class LocatedLines
{
public:
    LocatedLines(std::ostream &err, const Endpoint &input)
        : m_err(err)
        , m_input(PathUtf8(input.path()))
    { }

    // The findings that `pick` picks, and how many more there were when some were left out.
    template<typename Pick>
    void print(const FindingList &findings, Pick pick)
    {
        for (const Finding &finding : findings.items) {
            if (!pick(finding))
                continue;
            if (const std::int32_t line = FindingLine(finding); line > 0)
                m_err << m_input << ':' << line << ": ";
            else
                m_err << kProgram << m_input << ": ";
            m_err << ToUtf8(FindingMessage(finding)) << '\n';
        }
    }

    void printMore(const FindingList &findings)
    {
        if (findings.moreCount > 0)
            printAboutInput(MoreFindingsText(findings.moreCount));
    }

    void printAboutInput(std::u16string_view text)
    {
        m_err << kProgram << m_input << ": " << ToUtf8(text) << '\n';
    }

private:
    std::ostream &m_err;
    std::string m_input;
};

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
    err << kProgram << PathUtf8(error.path) << ": " << ToUtf8(FileErrorReason(error)) << '\n';
}

// A refused input: the problems first, then what explains them, then the one sentence of the
// verdict.
void printRefusal(
    std::ostream &err, const ConversionResult &result, const Endpoint &input, ReportStyle style)
{
    LocatedLines lines(err, input);
    if (result.error)
        printFileError(err, *result.error);
    const auto notice = [](const Finding &f) { return TellsHowRead(f.kind); };
    lines.print(result.problems, std::not_fn(notice));
    lines.printMore(result.problems);
    lines.print(result.problems, notice);
    // A valid '00 file that the older layout cannot hold is no invalid file.
    if (style.checkOnly && onlyTooWide(result.problems))
        lines.printAboutInput(kCheckedTooWide);
    else
        lines.printAboutInput(MessageOf(ConversionOutcome::InvalidInput).lines.back());
}

} // namespace

void PrintResult(
    std::ostream &err, const ConversionResult &result, const Endpoint &input, ReportStyle style)
{
    switch (result.outcome) {
    case ConversionOutcome::Done:
        if (!style.quiet) {
            if (style.checkOnly)
                err << ToUtf8(kCheckedValid) << '\n';
            else
                printMessage(err, result.outcome);
        }
        // Said even to a quiet run: something of the input did not go into the output as is.
        if (!result.notices.empty()) {
            if (!style.quiet)
                err << '\n';
            LocatedLines lines(err, input);
            lines.print(result.notices, [](const Finding &) { return true; });
            lines.printMore(result.notices);
        }
        break;
    case ConversionOutcome::InvalidInput:
        printRefusal(err, result, input, style);
        break;
    case ConversionOutcome::OutputFailed:
        if (style.checkOnly) {
            // Memory ran out; a check writes nothing, so no output failed.
            if (result.error)
                printFileError(err, *result.error);
            break;
        }
        printMessage(err, result.outcome);
        if (result.error)
            printFileError(err, *result.error);
        else // not the output file's fault: the last lines name the values, at their input lines
            printFindings(
                err, result.problems, std::string(kProgram) + PathUtf8(input.path()) + ": ");
        break;
    }
    err.flush();
}

} // namespace didirade::cli
