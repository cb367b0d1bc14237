/*
 * Checks UnicodeNotation, which writes a code point as U+ followed by uppercase hexadecimal
 * digits. The digits are padded with zeros to four and grow to five or six for code points above
 * U+FFFF.
 */
#include "text/unicode_notation.h"

#include <gtest/gtest.h>

namespace didirade {
namespace {

TEST(UnicodeNotation, GivesAtLeastFourUpperCaseDigitsAndAsManyAsTheCodeNeeds)
{
    struct Case
    {
        char32_t c;
        std::u16string notation;
    };
    const Case cases[] = {
        {U'\0', u"U+0000"},
        {U'\u00E9', u"U+00E9"},
        {U'\uFFFD', u"U+FFFD"},
        {U'\U0001F642', u"U+1F642"},
        {U'\U0010FFFD', u"U+10FFFD"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UnicodeNotation(c.c), c.notation);
}

} // namespace
} // namespace didirade
