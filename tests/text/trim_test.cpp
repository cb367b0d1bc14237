/*
 * Checks TrimBlank, TrimBlankLeft and TrimBlankRight, which remove space, tab and the ideographic
 * space U+3000 from both ends, the start, or the end. Every other character stops the trim,
 * including carriage return, line feed, NUL and the no-break space U+00A0, so those cases come
 * back unchanged at that end.
 */
#include "text/trim.h"

#include <gtest/gtest.h>

namespace didirade {
namespace {

TEST(TrimBlank, RemovesExactlySpaceTabAndIdeographicSpace)
{
    struct Case
    {
        const char *name;
        std::u16string text, both, left, right;
    };
    const Case cases[] = {
        {"empty", u"", u"", u"", u""},
        {"only blanks", u" \t\u3000 ", u"", u"", u""},
        {"leading tab, trailing ideographic space", u"\tA B\u3000", u"A B", u"A B\u3000", u"\tA B"},
        {"header with two spaces and a tab", u"  ; 球場\t", u"; 球場", u"; 球場\t", u"  ; 球場"},
        {"carriage return stays", u" A\r", u"A\r", u"A\r", u" A\r"},
        {"line feed stays", u"A\n ", u"A\n", u"A\n ", u"A\n"},
        {"NUL stays", std::u16string(u" \0", 2), std::u16string(1, u'\0'), std::u16string(1, u'\0'),
            std::u16string(u" \0", 2)},
        {"no-break space stays", u"\u00A0A\u00A0", u"\u00A0A\u00A0", u"\u00A0A\u00A0",
            u"\u00A0A\u00A0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TrimBlank(c.text), c.both);
        EXPECT_EQ(TrimBlankLeft(c.text), c.left);
        EXPECT_EQ(TrimBlankRight(c.text), c.right);
    }
}

} // namespace
} // namespace didirade
