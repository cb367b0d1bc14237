// Blank-separated tokens of a data line, numbered from 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace didirade {

/// Token n of the text (runs of blanks separate tokens), or the empty text when n < 1 or the text
/// has fewer than n tokens.
std::u16string GetToken(std::u16string_view text, std::int32_t n);

/// The first `limit` tokens in order; what GetToken(text, 1..limit) would give, in one pass. The
/// views point into `text`.
std::vector<std::u16string_view> SplitTokens(std::u16string_view text, std::size_t limit);

} // namespace didirade
