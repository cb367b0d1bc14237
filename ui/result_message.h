// A conversion's result as the one message box the user sees.
#pragma once

#include "core/conversion_result.h"

#include <string>

namespace didirade {

class WindowEffects;

/// The message's text: the outcome's lines joined by a carriage return alone.
std::u16string ResultText(ConversionOutcome outcome);

/// What the details button shows: why a file failed, what is wrong with the input, or, after a
/// conversion, what the user should know of it; empty when there is nothing to add.
std::u16string ResultDetails(const ConversionResult &result);

/// Shows the outcome's message, with its details, and returns when the user has closed it.
void ShowConversionResult(const ConversionResult &result, WindowEffects &effects);

} // namespace didirade
