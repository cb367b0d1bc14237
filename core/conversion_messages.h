// The three outcomes of a conversion in the user's words: a title and the lines of one message.
// How the lines are joined and which icon goes with them is the front end's business.
#pragma once

#include "core/conversion_result.h"

#include <span>
#include <string_view>

namespace didirade {

struct OutcomeMessage
{
    std::u16string_view title;
    std::span<const std::u16string_view> lines; ///< an empty line is an empty view
};

const OutcomeMessage &MessageOf(ConversionOutcome outcome);

} // namespace didirade
