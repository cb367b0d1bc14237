// Control positions are designed in twips: 15 twips are one pixel at 96 dots per inch. Qt scales
// the pixels on other displays.
#pragma once

namespace didirade {

/// Rounded to the nearest pixel.
constexpr int TwipsToPixels(int twips)
{
    return (twips * 2 + 15) / 30;
}

} // namespace didirade
