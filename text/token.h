// Blank-separated tokens of a data line, numbered from 1.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace didirade {

/// Token n of the text (runs of blanks separate tokens), or the empty text when n < 1 or the text
/// has fewer than n tokens.
std::u16string GetToken(std::u16string_view text, std::int32_t n);

/// Fills `tokens` with the first tokens in order, what GetToken(text, 1, 2, ...) would give, in one
/// pass, and returns how many there were. The views point into `text`.
std::size_t SplitTokens(std::u16string_view text, std::span<std::u16string_view> tokens);

} // namespace didirade
