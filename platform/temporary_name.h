// The names of the temporaries a file replace keeps beside its target until it is done:
// ".didirade-", up to twenty digits, ".tmp". A later writer removes one that a killed writer left,
// so every system must agree on what is ours. The numbers come from all 64 bits, a space nobody
// can fill with planted names; earlier versions used at most six digits, which still match, so
// that what they left is cleared too.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace didirade::detail {

inline constexpr std::string_view kTemporaryPrefix = ".didirade-";
inline constexpr std::string_view kTemporarySuffix = ".tmp";

inline constexpr std::size_t kMaxTemporaryDigits = 20; // as many as 2^64 - 1 has

/// The name for a number, in the system's own characters.
template<typename Char>
std::basic_string<Char> TemporaryName(std::uint64_t number)
{
    std::string name(kTemporaryPrefix);
    name.append(std::to_string(number)).append(kTemporarySuffix);
    return std::basic_string<Char>(name.begin(), name.end());
}

/// A number that another user cannot foresee, for the next temporary's name.
inline std::uint64_t UnforeseeableNumber()
{
    static std::atomic<std::uint64_t> counter {0};
    std::uint64_t number
        = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())
        ^ counter.fetch_add(0x9E3779B97F4A7C15u);
    try {
        std::random_device device;
        number ^= static_cast<std::uint64_t>(device()) << 32 ^ device();
    } catch (...) {
        // Without the system's random source the clock and the counter still keep names apart;
        // a taken name is only skipped.
    }
    return number;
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
    if (digits.size() > kMaxTemporaryDigits)
        return false;
    return isPart(name.substr(0, kTemporaryPrefix.size()), kTemporaryPrefix)
        && isPart(name.substr(digitsEnd), kTemporarySuffix)
        && std::all_of(digits.begin(), digits.end(),
            [](Char c) { return c >= static_cast<Char>('0') && c <= static_cast<Char>('9'); });
}

} // namespace didirade::detail
