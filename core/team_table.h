// The twelve teams of one conversion, every value held as the text that was read. How many
// records and values each holds, and which field a column fills, the layout says.
#pragma once

#include "core/finding.h"
#include "core/team_layout.h"
#include "core/text_encoding.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace didirade {

namespace detail {

constexpr std::size_t recordsOf(SectionId id)
{
    return static_cast<std::size_t>(SectionOf(id).records);
}

constexpr std::size_t columnsOf(SectionId id)
{
    return SectionOf(id).columns.size();
}

} // namespace detail

struct ManagerData
{
    std::array<std::u16string, detail::columnsOf(SectionId::Manager)> Values;

    bool operator==(const ManagerData &) const = default;
};

struct FielderData
{
    std::array<std::u16string, detail::columnsOf(SectionId::Fielders)> Values;

    bool operator==(const FielderData &) const = default;
};

struct PitcherData
{
    std::array<std::u16string, detail::columnsOf(SectionId::Pitchers)> Values;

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
    std::array<FielderData, detail::recordsOf(SectionId::Fielders)> Fielders;
    std::array<PitcherData, detail::recordsOf(SectionId::Pitchers)> Pitchers;

    bool operator==(const TeamData &) const = default;
};

/// The values of record `record` (from 1) of a section whose records keep their values in column
/// order (manager, fielders, pitchers); empty for the sections whose columns fill named fields.
template<typename Team>
requires std::is_same_v<std::remove_const_t<Team>, TeamData>
auto RecordValuesOf(Team &team, SectionId section, int record)
{
    using Text = std::conditional_t<std::is_const_v<Team>, const std::u16string, std::u16string>;
    const auto k = static_cast<std::size_t>(record - 1);
    switch (section) {
    case SectionId::Manager:
        return std::span<Text>(team.Manager.Values);
    case SectionId::Fielders:
        return std::span<Text>(team.Fielders.at(k).Values);
    case SectionId::Pitchers:
        return std::span<Text>(team.Pitchers.at(k).Values);
    default:
        return std::span<Text>();
    }
}

/// The value that column `column` of record `record` (from 1) of the section fills in the team.
template<typename Team>
requires std::is_same_v<std::remove_const_t<Team>, TeamData>
auto &FieldOf(Team &team, SectionId section, int record, std::size_t column)
{
    switch (SectionOf(section).columns[column].field) {
    case TeamField::TeamName:
        return team.TeamName;
    case TeamField::ShortName:
        return team.ShortName;
    case TeamField::Mark:
        return team.Mark;
    case TeamField::Stadium:
        return team.Stadium;
    case TeamField::Uniform1:
        return team.Uniform[0];
    case TeamField::Uniform2:
        return team.Uniform[1];
    case TeamField::Symbol:
        return team.Symbol;
    case TeamField::Bgm:
        return team.Bgm;
    case TeamField::RecordValue:
        break;
    }
    return RecordValuesOf(team, section, record)[column];
}

/// Calls visit(column, value) on every value of record `record` of the section, in column order.
template<typename Team, typename Visit>
requires std::is_same_v<std::remove_const_t<Team>, TeamData>
void ForEachRecordValue(Team &team, const Section &section, int record, Visit visit)
{
    // A record's values are looked up once, not once a column: every table is walked whole.
    const auto values = RecordValuesOf(team, section.id, record);
    for (std::size_t column = 0; column < section.columns.size(); ++column)
        visit(column, values.empty() ? FieldOf(team, section.id, record, column) : values[column]);
}

/// Calls `visit` on every text of the team, section by section in the order of the file.
template<typename Team, typename Visit>
requires std::is_same_v<std::remove_const_t<Team>, TeamData>
void ForEachText(Team &team, Visit visit)
{
    for (const Section &section : TeamSections()) {
        for (int record = 1; record <= section.records; ++record)
            ForEachRecordValue(
                team, section, record, [&](std::size_t, auto &value) { visit(value); });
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
    std::array<std::int32_t, detail::recordsOf(SectionId::Fielders)> FielderLines {};
    std::array<std::int32_t, detail::recordsOf(SectionId::Pitchers)> PitcherLines {};

    bool operator==(const TeamOrigin &) const = default;
};

/// Where the origin keeps the line of record `record` (from 1) of the section.
template<typename Origin>
requires std::is_same_v<std::remove_const_t<Origin>, TeamOrigin>
auto &LineOf(Origin &origin, SectionId section, int record)
{
    switch (section) {
    case SectionId::TeamLine:
        return origin.TeamLine;
    case SectionId::UniformLine:
        return origin.UniformLine;
    case SectionId::Manager:
        return origin.ManagerLine;
    case SectionId::Fielders:
        return origin.FielderLines.at(static_cast<std::size_t>(record - 1));
    case SectionId::Pitchers:
        break;
    }
    return origin.PitcherLines.at(static_cast<std::size_t>(record - 1));
}

/// A line that a section took as one of its records although it was a separator, a header or
/// another line beginning with ";". Records fall short or shift from there on.
struct TakenLine
{
    std::int32_t Line = 0;
    int Team = 0;
    SectionId Section = SectionId::TeamLine;
    int Record = 0; ///< 1 for the single-line sections
    HeaderKind Header = HeaderKind::None; ///< which header it was; None for the others
    bool Separator = false;
    /// The last line that the same reading of the section took: the records after this one come
    /// from the lines up to it.
    std::int32_t LastLine = 0;

    bool operator==(const TakenLine &) const = default;
};

/// A data row that the reading passed over: after a team's 16th fielder or 12th pitcher.
struct UnreadRow
{
    std::int32_t Line = 0;
    int Team = 0;
    SectionId Section = SectionId::Fielders;

    bool operator==(const UnreadRow &) const = default;
};

/// Where the file ended although a section was still to read a record.
struct EarlyEnd
{
    std::int32_t Line = 0; ///< the file's last line; 0 when the file did not end inside a section
    int Team = 0;
    SectionId Section = SectionId::TeamLine;
    int Record = 0; ///< the record the section was about to read, from 1

    bool operator==(const EarlyEnd &) const = default;
};

/// A data line that a section took as a record although it held another number of values than a
/// well-formed line of the section.
struct RowShape
{
    std::int32_t Line = 0;
    int Team = 0;
    SectionId Section = SectionId::TeamLine;
    int Record = 0;
    std::size_t Values = 0; ///< counted up to three more than a well-formed line holds
    /// The line itself, kept when it holds one or two values more, so that the report can try
    /// the values as one name.
    std::u16string Text;

    bool operator==(const RowShape &) const = default;
};

/// What the bytes and lines showed of a file that may be no team text at all.
struct OtherFileSigns
{
    bool Empty = false; ///< not one line
    bool ZeroBytes = false; ///< a zero byte in a file not read as UTF-16
    bool BinarySignature = false; ///< a picture's or archive's first bytes
    std::int32_t EucJpHeaderLine = 0; ///< the first Japanese header in EUC-JP
    std::int32_t CommaHeaderLine = 0; ///< the first header with its labels separated by commas
    std::int32_t CommaRowLine = 0; ///< the first line with a data line's values and commas

    bool operator==(const OtherFileSigns &) const = default;
};

/// A line of a block that the reading passed over, which nearly is the separator.
struct SeparatorLike
{
    Finding NearMiss; ///< a SeparatorNearMiss at its line
    std::size_t TextHash = 0; ///< the same text elsewhere is decoration, not a slip

    bool operator==(const SeparatorLike &) const = default;
};

/// What a block held of the lines that show where a separator or a header went missing. Block 0
/// is what stands before the first separator.
struct BlockNotes
{
    static constexpr std::size_t kSeparatorLikeLimit = 8;

    /// The sections whose header opened in the block, by their place in the layout.
    std::array<bool, TeamSections().size()> Opened {};
    /// A section's header a second time: two blocks run together. Before the first separator,
    /// any section's header.
    bool HeaderTwice = false;
    /// The first line of each text that nearly is the separator; when there are too many, the
    /// nearest to it.
    std::vector<SeparatorLike> SeparatorLikes;
    /// The line that nearly is each section's header, by the section's place: the first, or the
    /// first whose slip is in its blanks alone.
    std::array<std::optional<Finding>, TeamSections().size()> HeaderLikes {};
    /// The last line the block passed over that was not blank.
    std::int32_t LastPassedLine = 0;

    bool operator==(const BlockNotes &) const = default;
};

/// What the reader noticed on the way besides the values, for the report to explain. The lists
/// keep their first kNoteLimit entries and count the rest, so that memory stays bounded.
struct ReadingNotes
{
    static constexpr std::size_t kNoteLimit = 50;

    TextEncoding Encoding = TextEncoding::Cp932;
    /// The line at which the reader stopped because it was longer than any team line can be; 0
    /// when none was. Such a file is never valid, whatever the teams hold.
    std::int32_t OverlongLine = 0;
    /// The first header of the older layout, and whether any '00 team header was seen.
    std::int32_t OlderHeaderLine = 0;
    HeaderKind OlderHeader = HeaderKind::None;
    bool TeamHeader00Seen = false;
    std::vector<TakenLine> TakenLines;
    std::size_t MoreTakenLines = 0;
    std::vector<UnreadRow> UnreadRows;
    std::size_t MoreUnreadRows = 0;
    /// The thirteenth separator line, where the reading ended; 0 when there was none.
    std::int32_t UnreadBlockLine = 0;
    /// A file that ended inside a section, as a half-copied file does.
    EarlyEnd EndedInside;
    std::vector<RowShape> RowShapes;
    OtherFileSigns OtherFile;
    /// Blocks[n] is block n; Blocks[0] what stands before the first separator.
    std::array<BlockNotes, kTeamCount + 1> Blocks;

    bool operator==(const ReadingNotes &) const = default;
};

struct TeamTable
{
    std::array<TeamData, kTeamCount> Teams; ///< Teams[n - 1] is team n
    std::array<TeamOrigin, kTeamCount> Origins;
    ReadingNotes Notes;

    /// Team n, 1 to 12.
    TeamData &team(int n) { return Teams.at(static_cast<std::size_t>(n - 1)); }
    const TeamData &team(int n) const { return Teams.at(static_cast<std::size_t>(n - 1)); }

    /// Back to the start-of-program state: every text empty, no origins, no notes.
    void Clear();

    bool operator==(const TeamTable &) const = default;
};

} // namespace didirade
