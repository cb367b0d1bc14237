/*
 * Tests ListReadingNotices on team files built by the test builder, edited per case, read with
 * ReadTeamBytes into a TeamTable and checked to still be valid. The notices expected are rows
 * after a section's last record, a thirteenth block, a section short but made up by the teams
 * after it, and a non-default encoding, which comes first. The second test checks that the list
 * keeps fifty items and counts the rest in moreCount.
 */
#include "core/notice_report.h"

#include "core/team_check.h"
#include "core/team_reader.h"
#include "core/team_rules.h"
#include "finding_printer.h"
#include "team_headers.h"
#include "team_text_builder.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace didirade {
namespace {

using test::FileIndex;
using test::FileLine;
using test::Lines;
using Findings = std::vector<Finding>;

// The new line takes `index` and everything from there moves down one, which is why later expected
// line numbers sometimes carry a +1.
void insertAt(Lines &lines, std::size_t index, const std::u16string &line)
{
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(index), line);
}

// A row after the last record of `team`'s section.
Finding rowUnread(std::int32_t line, int team, SectionId section)
{
    // Only kind, line, team and section are set; every other field keeps its default.
    return {.kind = FindingKind::RowUnread, .line = line, .team = team, .section = section};
}

// Files made with the builder that still convert: the notices say what the reading passed over
// or read otherwise than the user may think, in the order of the file.
TEST(ListReadingNotices, TellWhatTheReadingPassedOver)
{
    using Edit = std::function<void(Lines &)>;
    struct Case
    {
        const char *name;
        Edit edit;
        std::optional<test::SavedAs> savedAs; ///< none: code page 932
        Findings notices;
    };
    // An empty optional picks the ToFileBytes overload without SavedAs, which the field comment
    // calls code page 932.
    const std::optional<test::SavedAs> cp932;
    const Case cases[] = {
        {"a complete file", [](Lines &) {}, cp932, {}},
        {"a 13th pitcher line",
            [](Lines &l) { insertAt(l, FileIndex(3, 41), l[FileIndex(3, 40)]); }, cp932,
            {rowUnread(FileLine(3, 41), 3, SectionId::Pitchers)}},
        {"a 17th fielder line after a blank one",
            [](Lines &l) {
                insertAt(l, FileIndex(5, 27), l[FileIndex(5, 26)]);
                insertAt(l, FileIndex(5, 27), u" \t");
            },
            cp932, {rowUnread(FileLine(5, 28), 5, SectionId::Fielders)}},
        {"comments, blank lines and headers are not rows",
            [](Lines &l) {
                insertAt(l, FileIndex(5, 41), u"; 控え");
                insertAt(l, FileIndex(5, 41), u"\u3000");
                insertAt(l, FileIndex(5, 27), headers::StadiumOld());
            },
            cp932, {}},
        {"a 13th block",
            [](Lines &l) {
                const Lines block = test::ValidTeamBlock(13);
                // One notice for the whole extra block, at its separator, with no team or section.
                l.insert(l.end(), block.begin(), block.end());
            },
            cp932, {{.kind = FindingKind::BlocksUnread, .line = FileLine(13, 0)}}},
        // Thirteen blocks, one pitcher short: team 4's lines fill team 3, and all twelve teams
        // are there to convert.
        {"a short section the teams after it make up for",
            [](Lines &l) {
                const Lines block = test::ValidTeamBlock(13);
                l.insert(l.end(), block.begin(), block.end());
                // The erase moves team 4's separator up by one, to FileLine(4, 0) - 1, where team
                // 3 takes it as its twelfth pitcher with 11 records of its own.
                l.erase(l.begin() + static_cast<std::ptrdiff_t>(FileIndex(3, 30)));
            },
            cp932,
            {{.kind = FindingKind::SectionShort,
                .line = FileLine(4, 0) - 1,
                .team = 3,
                .section = SectionId::Pitchers,
                .record = 12,
                .count = 11,
                .header = HeaderKind::None}}},
        {"the encoding first, then the rows",
            [](Lines &l) {
                // Team 12 is edited first at its original index; team 1's insert then shifts that
                // row down one, hence FileLine(12, 41) + 1 below.
                insertAt(l, FileIndex(12, 41), l[FileIndex(12, 40)]);
                insertAt(l, FileIndex(1, 27), l[FileIndex(1, 26)]);
            },
            test::SavedAs::Utf16BigEndian,
            {{.kind = FindingKind::Encoding, .encoding = TextEncoding::Utf16BigEndian},
                rowUnread(FileLine(1, 27), 1, SectionId::Fielders),
                rowUnread(FileLine(12, 41) + 1, 12, SectionId::Pitchers)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines = test::ValidTeamFile();
        c.edit(lines);
        TeamTable table;
        ReadTeamBytes(
            c.savedAs ? test::ToFileBytes(lines, *c.savedAs) : test::ToFileBytes(lines), table);
        // Notices are only for files that convert, so a failing check would make the comparison
        // meaningless.
        ASSERT_EQ(CheckTeamTable(table), CheckValid);
        EXPECT_EQ(ListReadingNotices(table).items, c.notices);
    }
}

TEST(ListReadingNotices, KeepTheFirstFiftyAndCountTheRest)
{
    Lines lines = test::ValidTeamFile();
    // Each copy goes in at the same index, so the 60 rows run from FileLine(2, 41) to FileLine(2,
    // 41) + 59.
    for (int i = 0; i < 60; ++i)
        insertAt(lines, FileIndex(2, 41), lines[FileIndex(2, 40)]);
    TeamTable table;
    ReadTeamBytes(test::ToFileBytes(lines), table);
    const FindingList notices = ListReadingNotices(table);
    ASSERT_EQ(notices.items.size(), 50u);
    // 60 rows found, 50 kept: 60 - 50 = 10.
    EXPECT_EQ(notices.moreCount, 10u);
    // The last kept is the 50th of the 60 rows after team 2's 12th pitcher.
    EXPECT_EQ(Findings {notices.items.back()},
        Findings {rowUnread(FileLine(2, 41) + 49, 2, SectionId::Pitchers)});
}

} // namespace
} // namespace didirade
