#include "core/notice_report.h"

#include "core/team_check.h"
#include "core/team_reader.h"
#include "core/team_rules.h"
#include "messages/finding_text.h"
#include "team_headers.h"
#include "team_text_builder.h"
#include "text/utf8.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace didirade {
namespace {

using test::FileIndex;
using test::FileLine;
using test::Lines;

std::u16string lineText(std::int32_t line)
{
    return FromUtf8(std::to_string(line)) + u"行目: ";
}

void insertAt(Lines &lines, std::size_t index, const std::u16string &line)
{
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(index), line);
}

// Files made with the builder that still convert: the notices say what the reading passed over
// or read otherwise than the user may think, in the order of the file.
TEST(ListReadingNotices, TellWhatTheReadingPassedOver)
{
    using Edit = std::function<void(Lines &)>;
    const std::u16string fielders = u" の野手は 16 人までのため、この行は読みませんでした";
    const std::u16string pitchers = u" の投手は 12 人までのため、この行は読みませんでした";
    const std::u16string thirteenth
        = u"13 個目の区切りの行です。チームは 12 までのため、ここから後は読みませんでした";
    struct Case
    {
        const char *name;
        Edit edit;
        std::optional<test::SavedAs> savedAs; ///< none: code page 932
        Lines notices;
    };
    const std::optional<test::SavedAs> cp932;
    const Case cases[] = {
        {"a complete file", [](Lines &) {}, cp932, {}},
        {"a 13th pitcher line",
            [](Lines &l) { insertAt(l, FileIndex(3, 41), l[FileIndex(3, 40)]); }, cp932,
            {lineText(FileLine(3, 41)) + u"チーム3" + pitchers}},
        {"a 17th fielder line after a blank one",
            [](Lines &l) {
                insertAt(l, FileIndex(5, 27), l[FileIndex(5, 26)]);
                insertAt(l, FileIndex(5, 27), u" \t");
            },
            cp932, {lineText(FileLine(5, 28)) + u"チーム5" + fielders}},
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
                l.insert(l.end(), block.begin(), block.end());
            },
            cp932, {lineText(FileLine(13, 0)) + thirteenth}},
        // Thirteen blocks, one pitcher short: team 4's lines fill team 3, and all twelve teams
        // are there to convert.
        {"a short section the teams after it make up for",
            [](Lines &l) {
                const Lines block = test::ValidTeamBlock(13);
                l.insert(l.end(), block.begin(), block.end());
                l.erase(l.begin() + static_cast<std::ptrdiff_t>(FileIndex(3, 30)));
            },
            cp932,
            {lineText(FileLine(4, 0) - 1)
                + u"チーム3 の投手の行が 11 行しかありません"
                  u"（この区切りの行を投手12として読みました）"}},
        {"the encoding first, then the rows",
            [](Lines &l) {
                insertAt(l, FileIndex(12, 41), l[FileIndex(12, 40)]);
                insertAt(l, FileIndex(1, 27), l[FileIndex(1, 26)]);
            },
            test::SavedAs::Utf16BigEndian,
            {u"文字コードを UTF-16（ビッグエンディアン）として読みました"
             u"（旧版のファイルは Shift_JIS で書き出します）",
                lineText(FileLine(1, 27)) + u"チーム1" + fielders,
                lineText(FileLine(12, 41) + 1) + u"チーム12" + pitchers}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines = test::ValidTeamFile();
        c.edit(lines);
        TeamTable table;
        ReadTeamBytes(
            c.savedAs ? test::ToFileBytes(lines, *c.savedAs) : test::ToFileBytes(lines), table);
        ASSERT_EQ(CheckTeamTable(table), CheckValid);
        Lines notices;
        for (const Finding &notice : ListReadingNotices(table).items)
            notices.push_back(FindingText(notice));
        EXPECT_EQ(notices, c.notices);
    }
}

TEST(ListReadingNotices, KeepTheFirstFiftyAndCountTheRest)
{
    Lines lines = test::ValidTeamFile();
    for (int i = 0; i < 60; ++i)
        insertAt(lines, FileIndex(2, 41), lines[FileIndex(2, 40)]);
    TeamTable table;
    ReadTeamBytes(test::ToFileBytes(lines), table);
    const FindingList notices = ListReadingNotices(table);
    EXPECT_EQ(notices.items.size(), 50u);
    EXPECT_EQ(notices.moreCount, 10u);
    EXPECT_TRUE(FormatFindings(notices).ends_with(u"読みませんでした\nほかに 10 件あります。"));
}

} // namespace
} // namespace didirade
