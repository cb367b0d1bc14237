// Hexadecimal digits read the way a "&H" number literal reads them.
#pragma once

#include <string_view>

namespace didirade {

/// The value of the leading run of hexadecimal digits: 1 to 4 digits are a 16-bit two's-complement
/// value ("82A0" is -32096), 5 to 8 digits a 32-bit one. No digit, or more than 8, gives 0.
double HexToNumber(std::u16string_view digits);

} // namespace didirade
