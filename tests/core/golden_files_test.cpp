// Whole conversions of the sample file, compared byte for byte with golden files that a separate
// script (tests/data/make_golden.py) wrote and that were checked column by column by hand.
#include "core/conversion_driver.h"

#include "file_bytes.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace didirade {
namespace {

// Line number and both texts of the first line that differs, so a failure shows where to look
// instead of two 27 KB strings.
std::string firstDifference(const std::string &golden, const std::string &written)
{
    std::size_t line = 1;
    std::size_t start = 0;
    while (true) {
        const std::size_t goldenEnd = golden.find("\r\n", start);
        const std::size_t writtenEnd = written.find("\r\n", start);
        const std::string goldenLine = golden.substr(start, goldenEnd - start);
        const std::string writtenLine = written.substr(start, writtenEnd - start);
        if (goldenLine != writtenLine || goldenEnd != writtenEnd)
            return "first difference in line " + std::to_string(line)
                + "\n  golden:  " + ::testing::PrintToString(goldenLine)
                + "\n  written: " + ::testing::PrintToString(writtenLine);
        if (goldenEnd == std::string::npos)
            return "no line differs";
        start = goldenEnd + 2;
        ++line;
    }
}

TEST(GoldenFiles, SampleConvertsToTheReviewedOlderLayout)
{
    struct Case
    {
        const char *golden;
        ConversionOptions options;
    };
    const Case cases[] = {
        {"sample-old.txt", {false, false}},
        {"sample-old-convert-uniform.txt", {true, false}},
        {"sample-old-cut-uniform.txt", {false, true}},
        {"sample-old-both-rules.txt", {true, true}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.golden);
        test::TempDir dir;
        const auto output = dir / "old.txt";
        TeamTable table;
        ASSERT_EQ(
            ConvertTeamText(test::ExampleFile("sample-00.txt"), output, c.options, table).outcome,
            ConversionOutcome::Done);

        ASSERT_TRUE(std::filesystem::exists(output));
        const std::string golden = test::ReadBytes(test::DataFile(c.golden));
        const std::string written = test::ReadBytes(output);
        EXPECT_EQ(written.size(), golden.size());
        EXPECT_TRUE(written == golden) << firstDifference(golden, written);
    }
}

} // namespace
} // namespace didirade
