/*
 * Turns a conversion result into the one message box the user sees. The text comes from the
 * outcome's lines, the title from its message, the icon from whether it succeeded, and the details
 * from the result's error or findings. All of it goes to WindowEffects.
 */
#include "ui/result_message.h"

#include "messages/conversion_messages.h"
#include "messages/file_error_text.h"
#include "messages/finding_text.h"
#include "ui/window_effects.h"

namespace didirade {

std::u16string ResultText(ConversionOutcome outcome)
{
    std::u16string text;
    bool first = true;
    for (const auto line : MessageOf(outcome).lines) {
        // The separator goes before every line but the first, so lines "A" and "B" give "A\rB"
        // with no trailing return.
        if (!first)
            text += u'\r';
        text += line;
        first = false;
    }
    return text;
}

std::u16string ResultDetails(const ConversionResult &result)
{
    // A file error outranks any findings.
    if (result.error)
        return FileErrorLine(*result.error);
    // Only a finished conversion shows its notices; any other outcome shows its problems.
    if (result.outcome == ConversionOutcome::Done)
        return FormatFindings(result.notices);
    return FormatFindings(result.problems);
}

void ShowConversionResult(const ConversionResult &result, WindowEffects &effects)
{
    const OutcomeMessage &message = MessageOf(result.outcome);
    const int style = result.outcome == ConversionOutcome::Done ? kStyleInformation : kStyleStop;
    effects.showMessage(
        ResultText(result.outcome), std::u16string(message.title), style, ResultDetails(result));
}

} // namespace didirade
