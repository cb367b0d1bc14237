// Whole conversions of the sample, compared byte for byte with a golden file that a separate
// script (tests/data/make_golden.py) wrote and that was checked column by column by hand, with
// the lines the UNIFORM options change put in (tests/support/sample_golden.cpp).
#include "core/conversion_driver.h"

#include "file_bytes.h"
#include "sample_golden.h"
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
        const char *name;
        ConversionOptions options;
    };
    const Case cases[] = {
        {"no options", {false, false}},
        {"converted UNIFORM", {true, false}},
        {"cut UNIFORM", {false, true}},
        {"both UNIFORM rules", {true, true}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto output = dir / "old.txt";
        TeamTable table;
        ASSERT_EQ(
            ConvertTeamText(test::ExampleFile("sample-00.txt"), output, c.options, table).outcome,
            ConversionOutcome::Done);

        ASSERT_TRUE(std::filesystem::exists(output));
        const std::string expected = test::ExpectedSampleConversion(c.options);
        ASSERT_FALSE(expected.empty()) << "the changed lines do not fit sample-old.txt";
        const std::string written = test::ReadBytes(output);
        EXPECT_EQ(written.size(), expected.size());
        EXPECT_TRUE(written == expected) << firstDifference(expected, written);
    }
}

} // namespace
} // namespace didirade
