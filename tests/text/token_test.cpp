/*
 * Checks GetToken, which returns the n-th run of non-blank characters counting from 1, and
 * SplitTokens, which gives the same tokens as views into the line. Only space, tab and the
 * ideographic space U+3000 count as blanks; carriage return and NUL are ordinary characters. A
 * count of zero, a negative count, or one past the last token gives an empty string.
 */
#include "text/token.h"

#include <gtest/gtest.h>

#include <array>

namespace didirade {
namespace {

TEST(GetToken, PicksTheNthBlankSeparatedToken)
{
    struct Case
    {
        const char *name;
        std::u16string text;
        std::int32_t n;
        std::u16string token;
    };
    const std::u16string nul(1, u'\0');
    const Case cases[] = {
        {"space and ideographic space between", u"a \u3000b", 2, u"b"},
        {"past the last token", u"a \u3000b", 3, u""},
        {"zero", u"a \u3000b", 0, u""},
        {"negative", u"a \u3000b", -1, u""},
        {"first after leading blanks", u"\t  abc  def", 1, u"abc"},
        {"last token at the very end", u"abc  def", 2, u"def"},
        {"trailing blanks after the last", u"abc def\t ", 2, u"def"},
        {"empty text", u"", 1, u""},
        {"NUL is a token", nul, 1, nul},
        {"NUL has no second token", nul, 2, u""},
        {"name with an ideographic space is two tokens", u"山田\u3000太郎 A", 2, u"太郎"},
        {"carriage return is not blank", u"a\rb c", 1, u"a\rb"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetToken(c.text, c.n), c.token);
    }
}

TEST(SplitTokens, GivesWhatGetTokenGives)
{
    const std::u16string line = u"  1 山田\u3000太郎\t2  \u3000 A B  ";
    std::array<std::u16string_view, 4> four;
    // SplitTokens stores at most as many tokens as the array holds and returns how many it stored:
    // 4 with room for four, and all six of the line's tokens with room for ten.
    ASSERT_EQ(SplitTokens(line, four), 4u);
    for (std::int32_t n = 1; n <= 4; ++n)
        EXPECT_EQ(std::u16string(four[static_cast<std::size_t>(n - 1)]), GetToken(line, n));
    std::array<std::u16string_view, 10> ten;
    EXPECT_EQ(SplitTokens(line, ten), 6u);
    EXPECT_EQ(ten[5], u"B");
}

} // namespace
} // namespace didirade
