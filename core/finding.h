// What the engine found in an input: each problem that refuses it, each notice that goes with a
// conversion, as a value that names the line, team, section, record and column it is about.
#pragma once

#include "core/team_layout.h"
#include "core/text_encoding.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace didirade {

/// What a file is, when it is no team text at all.
enum class OtherFileKind {
    None,
    Empty, ///< no bytes, or a byte order mark alone
    NotText, ///< zero bytes outside UTF-16, or a picture's or archive's signature
    EucJp, ///< a Japanese header in EUC-JP
    CommaSeparated, ///< headers or data lines whose values commas separate
};

/// How a line differs from the separator or the header it nearly is.
enum class LineSlip {
    None,
    // The separator's.
    LeadingBlanks, ///< blanks before it
    TrailingBlanks, ///< blanks after it
    BlanksAround, ///< blanks before and after it
    HyphenCount, ///< `count` hyphens where `expectedCount` belong
    // A header's, at its label `expected` (";" for the comment mark).
    TabForSpace, ///< a tab among the blanks after it, where `expectedCount` spaces belong
    IdeographicSpaceForSpace, ///< an ideographic space the same way
    Spacing, ///< `count` spaces after it where `expectedCount` belong
    SpaceInLabel, ///< a blank inside it
    LabelChanged, ///< it reads `value`; `count` labels are changed, this one the first
    LabelAdded, ///< `value` stands after it; `expected` is empty when `value` stands first
    LabelMissing, ///< it is missing
};

enum class FindingKind {
    // Whole-file explanations, each on its own.
    NotTeamText, ///< the file is `fileKind`; `line`: the line that shows it, 0 for the whole file
    Encoding, ///< the file was read as `encoding`
    OlderLayout, ///< `line`: the first header of the older layout, `header`
    OverlongLine, ///< `line`: where the reading stopped
    // The table's problems.
    SeparatorNearMiss, ///< `line`: where a separator is missing, a line that differs by `slip`
    HeaderNearMiss, ///< `line`: where `team`'s `section` is missing, its `header` with `slip`
    FileEndsEarly, ///< `line`: the file's last line, inside `team`'s `section`, before `record`
    SymbolMissing, ///< `teams`: the teams without one; empty when none has one
    BlocksMissing, ///< `teams`: the missing ones; none at all when all twelve are
    BlockEmpty, ///< `line`: the separator of `team`'s empty block
    SectionShort, ///< `line`: the `header` (None: the separator) `section` took as `record`
    CommentTaken, ///< `line`: a ";" line that `section` took as `record`
    SectionMissing, ///< `count` of the section's records found; `line`: the block's separator
    RecordEmpty, ///< `line`: the line taken as `record` holds no values
    RowShort, ///< `line`: the data line of `record` holds only `count` values
    NameSplit, ///< `line`: `count` values, one or two more, as a blank split the name
    ValueMissing, ///< `line`, `team`, `section`, `record`, `column`
    ValueNotGrade, ///< the same, and `value` as found
    CharacterUnwritable, ///< the same, and `value`: the character code page 932 cannot hold
    ValueTooWide, ///< the same, and `count`: the value's width in bytes
    // Notices of a conversion.
    RowUnread, ///< `line`: a data row after the last record of `section`
    BlocksUnread, ///< `line`: the thirteenth separator, where the reading ended
};

/// Whether the finding only says how the input was read (its encoding), to help explain the
/// others; it refuses nothing, so among a refusal's problems it is a notice.
constexpr bool TellsHowRead(FindingKind kind)
{
    return kind == FindingKind::Encoding;
}

struct Finding
{
    FindingKind kind = FindingKind::Encoding;
    std::int32_t line = 0; ///< 1-based line of the input; 0 when none
    int team = 0;
    SectionId section = SectionId::TeamLine;
    int record = 0;
    std::size_t column = 0;
    std::u16string value {};
    std::vector<int> teams {};
    std::int64_t count = 0;
    HeaderKind header = HeaderKind::None; ///< OlderLayout, SectionShort: which header the line is
    TextEncoding encoding = TextEncoding::Cp932;
    OtherFileKind fileKind = OtherFileKind::None; ///< NotTeamText: what the file is
    // The near misses': how the line differs, and what the layout wants.
    LineSlip slip = LineSlip::None;
    std::u16string expected {};
    std::int64_t expectedCount = 0;

    bool operator==(const Finding &) const = default;
};

/// Findings in the order of the file; beyond kLimit they are counted, not kept.
struct FindingList
{
    static constexpr std::size_t kLimit = 50;

    std::vector<Finding> items;
    std::size_t moreCount = 0;

    void add(Finding finding)
    {
        if (items.size() < kLimit)
            items.push_back(std::move(finding));
        else
            ++moreCount;
    }
    bool empty() const { return items.empty() && moreCount == 0; }

    bool operator==(const FindingList &) const = default;
};

} // namespace didirade
