// How a character is named by its code, as Unicode names it: "U+1F642".
#pragma once

#include <string>

namespace didirade {

/// "U+" and the code in upper-case hexadecimal, at least four digits: "U+00E9", "U+1F642".
std::u16string UnicodeNotation(char32_t c);

} // namespace didirade
