// The twelve teams of one conversion, every value held as the text that was read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

namespace didirade {

inline constexpr int kTeamCount = 12;
inline constexpr int kFielderCount = 16;
inline constexpr int kPitcherCount = 12;

struct ManagerData
{
    std::array<std::u16string, 10> Values;

    bool operator==(const ManagerData &) const = default;
};

struct FielderData
{
    std::array<std::u16string, 20> Values;

    bool operator==(const FielderData &) const = default;
};

struct PitcherData
{
    std::array<std::u16string, 12> Values;

    bool operator==(const PitcherData &) const = default;
};

/// One team. Uniform[0] and Uniform[1] are UNIFORM entries 1 and 2; Fielders[k - 1] is fielder k.
struct TeamData
{
    std::u16string TeamName;
    std::u16string ShortName;
    std::u16string Mark;
    std::array<std::u16string, 2> Uniform;
    std::u16string Bgm;
    std::u16string Symbol;
    std::u16string Stadium;
    ManagerData Manager;
    std::array<FielderData, kFielderCount> Fielders;
    std::array<PitcherData, kPitcherCount> Pitchers;

    bool operator==(const TeamData &) const = default;
};

/// Calls `visit` on every text of the team, team fields first, then manager, fielders, pitchers.
template<typename Team, typename Visit>
requires std::is_same_v<std::remove_const_t<Team>, TeamData>
void ForEachText(Team &team, Visit visit)
{
    for (auto *text : {&team.TeamName, &team.ShortName, &team.Mark, &team.Uniform[0],
             &team.Uniform[1], &team.Bgm, &team.Symbol, &team.Stadium})
        visit(*text);
    for (auto &value : team.Manager.Values)
        visit(value);
    for (auto &fielder : team.Fielders) {
        for (auto &value : fielder.Values)
            visit(value);
    }
    for (auto &pitcher : team.Pitchers) {
        for (auto &value : pitcher.Values)
            visit(value);
    }
}

/// Where a team's records came from in the input file: 1-based line numbers, 0 where no line
/// filled the record. Kept beside the team so that a problem can point at its line.
struct TeamOrigin
{
    std::int32_t SeparatorLine = 0;
    std::int32_t TeamLine = 0;
    std::int32_t UniformLine = 0;
    std::int32_t ManagerLine = 0;
    std::array<std::int32_t, kFielderCount> FielderLines {};
    std::array<std::int32_t, kPitcherCount> PitcherLines {};

    bool operator==(const TeamOrigin &) const = default;
};

struct TeamTable
{
    std::array<TeamData, kTeamCount> Teams; ///< Teams[n - 1] is team n
    std::array<TeamOrigin, kTeamCount> Origins;
    /// The line at which the reader stopped because it was longer than any team line can be; 0
    /// when none was. Such a file is never valid, whatever the teams hold.
    std::int32_t OverlongLine = 0;

    /// Team n, 1 to 12.
    TeamData &team(int n) { return Teams.at(static_cast<std::size_t>(n - 1)); }
    const TeamData &team(int n) const { return Teams.at(static_cast<std::size_t>(n - 1)); }

    /// Back to the start-of-program state: every text empty, no origins, no overlong line.
    void Clear();

    bool operator==(const TeamTable &) const = default;
};

} // namespace didirade
