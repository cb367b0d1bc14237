// Lines that almost are the separator or a header: a blank too many, a tab, a hyphen short, a label
// changed. Where a block or a section goes missing, such a line is what the player meant.
#pragma once

#include "core/finding.h"
#include "core/team_layout.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace didirade {

/// A SeparatorNearMiss, without its line, when the line is ";" and hyphens only (blanks around it
/// aside) and yet not the separator: the separator with blanks around it, or with up to five
/// hyphens more or less. Lines of more hyphens more or less are drawn for looks.
std::optional<Finding> SeparatorNearMiss(std::u16string_view line);

/// How far a SeparatorNearMiss is from the separator: blanks around it are nearer than hyphens
/// more or less.
constexpr std::int64_t SeparatorDistance(const Finding &nearMiss)
{
    if (nearMiss.slip != LineSlip::HyphenCount)
        return 0;
    const std::int64_t off = nearMiss.count - nearMiss.expectedCount;
    return 1 + (off < 0 ? -off : off);
}

/// Whether a header's slip is in its blanks alone, which is nearer than a label changed.
constexpr bool IsSpacingSlip(LineSlip slip)
{
    return slip == LineSlip::TabForSpace || slip == LineSlip::IdeographicSpaceForSpace
        || slip == LineSlip::Spacing || slip == LineSlip::SpaceInLabel;
}

/// For each section, by its place in the layout, the HeaderNearMiss the line is, without its line
/// and team: when, blanks aside, it differs from a header that opens the section by at most two
/// characters or one label, or has a label more or less. None for a header the reader recognises,
/// and for the sections `passed` marks.
using HeaderNearMisses = std::array<std::optional<Finding>, TeamSections().size()>;
HeaderNearMisses HeaderNearMissesOf(std::u16string_view line, std::span<const bool> passed = {});

} // namespace didirade
