// Control positions are designed in twips: 15 twips are one pixel at 96 dots per inch. Qt scales
// the pixels on other displays.
#pragma once

#include <QRect>

namespace didirade {

/// Rounded to the nearest pixel.
constexpr int TwipsToPixels(int twips)
{
    return (twips * 2 + 15) / 30;
}

inline QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(
        TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

} // namespace didirade
