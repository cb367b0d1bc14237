/*
 * Checks that ConversionOptionsOf sets each uniform flag only when its stored 16-bit value is
 * exactly 1, so 0, 2 and -1 all give false, and that each flag follows its own field alone.
 */
#include "settings/option_settings.h"

#include <gtest/gtest.h>

namespace didirade {
namespace {

TEST(ConversionOptionsOf, OnlyOneMeansOn)
{
    struct Case
    {
        const char *name;
        std::int16_t convertUniform, cutUniform;
        bool convert, cut;
    };
    const Case cases[] = {
        {"both off", 0, 0, false, false},
        {"both on", 1, 1, true, true},
        {"greyed check boxes count as off", 2, 2, false, false},
        {"minus one is off too", -1, -1, false, false},
        {"each on its own", 1, 2, true, false},
        {"the other on its own", 0, 1, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The last two fields stay fixed; only the two flags are compared.
        const ConversionOptions options
            = ConversionOptionsOf({c.convertUniform, c.cutUniform, 1, u"ed"});
        EXPECT_EQ(options.convertUniform, c.convert);
        EXPECT_EQ(options.cutUniform, c.cut);
    }
}

} // namespace
} // namespace didirade
