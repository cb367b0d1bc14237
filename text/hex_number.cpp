/*
 * Reads the leading run of hexadecimal digits into a 32-bit accumulator, then reads it as a signed
 * number of 16 or 32 bits depending on how many digits there were.
 */
#include "text/hex_number.h"

#include <cstdint>

namespace didirade {
namespace {

int hexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

} // namespace

double HexToNumber(std::u16string_view digits)
{
    std::uint32_t value = 0;
    std::size_t count = 0;
    for (char16_t c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            break;
        if (++count > 8)
            return 0; // too long for a 32-bit literal: an overflow, read as 0
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    if (count == 0)
        return 0;
    // Four digits or fewer are read as 16 bits, so "FFFF" gives -1, while "0FFFF", five digits,
    // gives 65535.
    if (count <= 4)
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    return static_cast<std::int32_t>(value);
}

} // namespace didirade
