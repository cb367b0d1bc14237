/*
 * Checks ToUtf8 and FromUtf8, which convert between UTF-16 and UTF-8. The sample holds code points
 * needing one, two, three and four UTF-8 bytes, the last a surrogate pair in UTF-16. Ill-formed
 * input on either side becomes U+FFFD, one for each rejected byte in the UTF-8 cases shown.
 */
#include "text/utf8.h"

#include <gtest/gtest.h>

namespace didirade {
namespace {

TEST(Utf8, RoundTripsEveryPlane)
{
    const std::u16string text = u"A\u00E9\u91CE\U0001F600";
    EXPECT_EQ(ToUtf8(text), "A\xC3\xA9\xE9\x87\x8E\xF0\x9F\x98\x80");
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
}

TEST(Utf8, IllFormedInputBecomesReplacementCharacters)
{
    EXPECT_EQ(ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
    EXPECT_EQ(FromUtf8("\xFF"), u"\uFFFD");
    EXPECT_EQ(FromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD"); // overlong
    EXPECT_EQ(FromUtf8("\xE9\x87"), u"\uFFFD\uFFFD"); // cut short
}

} // namespace
} // namespace didirade
