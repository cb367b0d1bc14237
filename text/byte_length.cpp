/*
 * Counts a text's code page 932 bytes through cp932::encodedLength.
 */
#include "text/byte_length.h"

#include "text/cp932.h"

namespace didirade {

std::int32_t GetStrLenB(std::u16string_view text)
{
    return cp932::encodedLength(text);
}

} // namespace didirade
