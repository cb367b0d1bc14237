// The three outcomes of a conversion in the user's words: a title and the lines of one message;
// and the verdict of a check. How the lines are joined and which icon goes with them is the front
// end's business.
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

/// What a check alone says of an input that would convert.
inline constexpr std::u16string_view kCheckedValid
    = u"正しい '00 版のチームデータのテキストファイルです。";
/// What a check alone says of a valid '00 input with values the older layout cannot hold.
inline constexpr std::u16string_view kCheckedTooWide
    = u"'00 版のチームデータのテキストファイルですが、旧版の形式の欄に収まらない値があります。";

} // namespace didirade
