/*
 * Checks HexToNumber, which reads the hexadecimal digits at the start of a UTF-16 string in either
 * case and stops at the first other character. In these cases, up to four digits are taken as a
 * signed 16-bit value, so 82A0 is 33440 - 65536 = -32096. Five to eight digits are taken as a
 * signed 32-bit value, and nine digits or none give 0.
 */
#include "text/hex_number.h"

#include <gtest/gtest.h>

namespace didirade {
namespace {

TEST(HexToNumber, ReadsTheLeadingDigitsAsALiteral)
{
    struct Case
    {
        const char16_t *digits;
        double value;
    };
    const Case cases[] = {
        {u"41", 65},
        {u"82A0", -32096},
        {u"82a0", -32096},
        {u"7FFF", 32767},
        {u"8000", -32768},
        {u"FFFF", -1},
        {u"1G", 1},
        {u"G1", 0},
        {u"", 0},
        {u"10000", 65536},
        {u"FFFFFFFF", -1},
        {u"80000000", -2147483648.0},
        {u"123456789", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(
            std::string(c.digits, c.digits + std::char_traits<char16_t>::length(c.digits)));
        EXPECT_EQ(HexToNumber(c.digits), c.value);
    }
}

} // namespace
} // namespace didirade
