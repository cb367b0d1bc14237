#include "core/near_miss.h"

#include "finding_printer.h"
#include "team_headers.h"

#include <gtest/gtest.h>

#include <optional>

namespace didirade {
namespace {

using enum LineSlip;

// How the line differs from the separator, or None when it is no near miss of it.
LineSlip separatorSlipOf(std::u16string_view line)
{
    const std::optional<Finding> found = SeparatorNearMiss(line);
    return found ? found->slip : None;
}

LineSlip headerSlipOf(std::u16string_view line, SectionId section)
{
    const std::optional<Finding> found
        = HeaderNearMissesOf(line)[static_cast<std::size_t>(section)];
    return found ? found->slip : None;
}

TEST(SeparatorNearMiss, IsTheCommentMarkAndHyphensOnlyOrTheSeparatorWithBlanksAround)
{
    const std::u16string separator = headers::Separator();
    const std::pair<std::u16string, LineSlip> cases[] = {
        {separator, None},
        {separator + u"\t", TrailingBlanks},
        {u"  " + separator, LeadingBlanks},
        {u"\u3000" + separator + u" ", BlanksAround},
        {u";" + std::u16string(63, u'-'), HyphenCount},
        {u" ;" + std::u16string(73, u'-') + u" ", HyphenCount},
        // Far from 68, hyphens are drawn for looks.
        {u";" + std::u16string(62, u'-'), None},
        {u";" + std::u16string(74, u'-'), None},
        {u";-", None},
        {u";", None},
        {u"-" + separator, None},
        {u";----- -----", None},
        {u";=====", None},
        {u"; " + std::u16string(68, u'-'), None},
        {u"", None},
    };
    for (const auto &[line, slip] : cases) {
        SCOPED_TRACE(testing::PrintToString(line));
        EXPECT_EQ(separatorSlipOf(line), slip);
    }
    const std::optional<Finding> short67 = SeparatorNearMiss(separator.substr(0, 68));
    ASSERT_TRUE(short67);
    EXPECT_EQ(short67->count, 67);
    EXPECT_EQ(short67->expectedCount, 68);
}

// What players write near headers that is no slip of them: comments, legends, data rows, the
// other section's or layout's header. Only lines that differ in their blanks, in two characters
// or in one label are near misses.
TEST(HeaderNearMissesOf, TakesOnlyLinesThatDifferInBlanksOrOneLabel)
{
    using enum SectionId;
    struct Case
    {
        std::u16string line;
        SectionId section;
        LineSlip slip;
    };
    const Case cases[] = {
        {headers::Fielders00(), Fielders, None},
        {headers::FieldersOld(), Fielders, None},
        {u"  " + headers::Manager() + u"\t", Manager, None},
        {u"; 野手", Fielders, None},
        {u"; チーム名,略称,記,球場", TeamLine, None},
        {u"; UNIFORM", UniformLine, None},
        {u"1 野手0301        右 捕 A B C D E S A B C D E S A  4  +2 98", Fielders, None},
        {u"  uni_h uni_v sym bgm", UniformLine, None},
        {u"  青空01 青01 青 青空球場", TeamLine, None},
        {u"  監督01 右 A B C D E S A B", Manager, None},
        {u"P 投手0101        右 先 141 A B C D E S 12 200", Pitchers, None},
        {headers::Pitchers00(), Fielders, None},
        {headers::TeamLineOld(), TeamLine, None},
        {u"; チーム名 略称 記 球場", TeamLine, Spacing},
        {u";チーム名                  略称         記    球場", TeamLine, Spacing},
        {u"; UNIFORM SYMBOL BGM", UniformLine, Spacing},
        {u"; UNIFORM\t\t\tSYMBOL       BGM", UniformLine, TabForSpace},
        {u"; チーム名                  略称         記    球場    メモ", TeamLine, LabelAdded},
        {u"メモ " + headers::Manager(), Manager, LabelAdded},
        {u"; 監督             タ 投 選 打 バ エ 盗 A 抑", Manager, LabelChanged},
        // Two labels changed by a character each is near; two labels apart is not.
        {u"; 投手             投 タ 球速 切 制 安 球 術 ス  回 指数数", Pitchers, LabelChanged},
        {u"; 投手             投 タ 球速 切 制 安 質 術 ス  回 備考 メモ", Pitchers, None},
        {u"; 投手             投 タ 球速 切 制 安 質 術 ス  指数", Pitchers, LabelMissing},
        {u"; 野手             席 タ C 1 2 3 S O 肩 走 眼 実 ス 巧 長 信 左", Fielders,
            LabelMissing},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.line));
        EXPECT_EQ(headerSlipOf(c.line, c.section), c.slip);
    }
}

} // namespace
} // namespace didirade
