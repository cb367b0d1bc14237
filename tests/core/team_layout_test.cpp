// The layouts' description against texts and columns written out here by hand: the header lines
// of both layouts, where the older layout's values start, and how many values a '00 line holds.
#include "core/team_layout.h"

#include "team_headers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace didirade {
namespace {

TEST(TeamLayout, MakesEveryHeaderLineOfBothLayouts)
{
    struct Case
    {
        const char *name;
        const HeaderLine &described;
        std::u16string written;
    };
    const Case cases[] = {
        {"'00 team line", layout::kTeamLine00, headers::TeamLine00()},
        {"'00 UNIFORM line", layout::kUniformLine00, headers::UniformLine00()},
        {"manager, both layouts", layout::kManager, headers::Manager()},
        {"'00 fielders", layout::kFielders00, headers::Fielders00()},
        {"'00 pitchers", layout::kPitchers00, headers::Pitchers00()},
        {"older team line", layout::kTeamLineOld, headers::TeamLineOld()},
        {"older stadium", layout::kStadiumOld, headers::StadiumOld()},
        {"older fielders", layout::kFieldersOld, headers::FieldersOld()},
        {"older pitchers", layout::kPitchersOld, headers::PitchersOld()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HeaderText(c.described), c.written);
        EXPECT_EQ(ClassifyHeader(c.written), c.described.kind);
    }
    EXPECT_EQ(SeparatorText(), headers::Separator());
}

TEST(TeamLayout, PrintsTheFiveOlderHeadersInItsTeamLines)
{
    std::vector<std::u16string> printed;
    for (const OldLine &line : OldTeamLines()) {
        if (line.kind == OldLine::Kind::Header)
            printed.push_back(HeaderText(*line.header));
    }
    EXPECT_EQ(printed,
        (std::vector<std::u16string> {headers::TeamLineOld(), headers::StadiumOld(),
            headers::Manager(), headers::FieldersOld(), headers::PitchersOld()}));
}

// Byte columns as the reviewed golden file shows them for values of their columns' widths.
TEST(TeamLayout, OlderLayoutValuesStartWhereTheOlderEditionReadsThem)
{
    struct Case
    {
        SectionId records;
        std::vector<std::size_t> starts;
    };
    const Case cases[] = {
        // "  " name (26) short name (13) mark (6) UNIFORM 1 (4) UNIFORM 2 (7) BGM
        {SectionId::TeamLine, {0, 2, 28, 41, 47, 51, 58}},
        {SectionId::Manager, {0, 2, 19, 22, 25, 28, 31, 34, 37, 40, 43}},
        // "1 霧島晃           右  遊  - - - - - B  D  S  D  E  S  C  C  4 +2  98"
        {SectionId::Fielders,
            {0, 2, 19, 23, 27, 29, 31, 33, 35, 37, 40, 43, 46, 49, 52, 55, 58, 60, 63, 67}},
        // "P 三好尚人         右 先  134  D  B  D  A  D  C  8  200"
        {SectionId::Pitchers, {0, 2, 19, 22, 26, 31, 34, 37, 40, 43, 46, 49, 52}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.records));
        const OldLine *row = nullptr;
        for (const OldLine &line : OldTeamLines()) {
            if (line.kind == OldLine::Kind::Row && line.records == c.records && !row)
                row = &line;
        }
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(OldColumnStarts(row->items), c.starts);
    }
}

TEST(TeamLayout, SaysWhatAWellFormedDataLineHolds)
{
    struct Case
    {
        SectionId id;
        int records;
        std::size_t lineValues;
        std::size_t columns;
        std::size_t lastToken;
    };
    // A pitcher line holds 13 values: the first is not kept, the 13th is replaced by 200.
    const Case cases[] = {
        {SectionId::TeamLine, 1, 4, 4, 4},
        {SectionId::UniformLine, 1, 4, 4, 4},
        {SectionId::Manager, 1, 10, 10, 10},
        {SectionId::Fielders, kFielderCount, 20, 20, 20},
        {SectionId::Pitchers, kPitcherCount, 13, 12, 12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.id));
        const Section &section = SectionOf(c.id);
        EXPECT_EQ(section.id, c.id);
        EXPECT_EQ(section.records, c.records);
        EXPECT_EQ(section.lineValues, c.lineValues);
        EXPECT_EQ(section.columns.size(), c.columns);
        EXPECT_EQ(section.lastToken(), c.lastToken);
    }
    const Column &index = SectionOf(SectionId::Pitchers).columns.back();
    EXPECT_EQ(index.token, 0u);
    EXPECT_EQ(index.setValue, u"200");
    EXPECT_EQ(SectionOf(SectionId::Pitchers).columns.front().token, 2u);
}

} // namespace
} // namespace didirade
