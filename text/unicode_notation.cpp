/*
 * Builds the hexadecimal digits from low to high by prepending, until the code is used up and at
 * least four digits are written: 0xE9 gives "00E9".
 */
#include "text/unicode_notation.h"

namespace didirade {

std::u16string UnicodeNotation(char32_t c)
{
    std::u16string digits;
    for (char32_t rest = c; rest != 0 || digits.size() < 4; rest >>= 4)
        digits.insert(digits.begin(), u"0123456789ABCDEF"[rest & 0xF]);
    return u"U+" + digits;
}

} // namespace didirade
