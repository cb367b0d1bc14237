// What a conversion may do to the values beyond reading and writing them: the two UNIFORM rules.
#pragma once

namespace didirade {

struct ConversionOptions
{
    bool convertUniform = false; ///< UNIFORM entry 1 "_h" → "1", entry 2 "_v" → "2"
    bool cutUniform = false; ///< UNIFORM entries longer than 3 characters keep their first 3
};

} // namespace didirade
