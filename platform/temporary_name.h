// The names of the temporaries a file replace keeps beside its target until it is done:
// ".didirade-", up to six digits, ".tmp". A later writer removes one that a killed writer left, so
// every system must agree on what is ours.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace didirade::detail {

inline constexpr std::string_view kTemporaryPrefix = ".didirade-";
inline constexpr std::string_view kTemporarySuffix = ".tmp";

/// The name for a number, taken modulo a million, in the system's own characters.
template<typename Char>
std::basic_string<Char> TemporaryName(std::uint64_t number)
{
    std::string name(kTemporaryPrefix);
    name.append(std::to_string(number % 1000000)).append(kTemporarySuffix);
    return std::basic_string<Char>(name.begin(), name.end());
}

/// Whether a file name (without its folder) has that form.
template<typename Char>
bool IsTemporaryName(std::basic_string_view<Char> name)
{
    const auto isPart = [](std::basic_string_view<Char> text, std::string_view part) {
        return std::equal(part.begin(), part.end(), text.begin(), text.end(),
            [](char a, Char b) { return static_cast<Char>(a) == b; });
    };
    if (name.size() <= kTemporaryPrefix.size() + kTemporarySuffix.size())
        return false;
    const std::size_t digitsEnd = name.size() - kTemporarySuffix.size();
    const std::basic_string_view<Char> digits
        = name.substr(kTemporaryPrefix.size(), digitsEnd - kTemporaryPrefix.size());
    return isPart(name.substr(0, kTemporaryPrefix.size()), kTemporaryPrefix)
        && isPart(name.substr(digitsEnd), kTemporarySuffix)
        && std::all_of(digits.begin(), digits.end(),
            [](Char c) { return c >= static_cast<Char>('0') && c <= static_cast<Char>('9'); });
}

} // namespace didirade::detail
