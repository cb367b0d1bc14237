// Controls that keep the window's design as a floor: a control asks its layout for at least its
// designed size, and for more whenever the font, the style or the screen needs more. Qt asks again
// after every such change, so nothing here measures text.
#pragma once

#include "ui/twips.h"

#include <QGridLayout>
#include <QLabel>
#include <QSize>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <initializer_list>

namespace didirade {

template<typename Control>
class Designed : public Control
{
public:
    /// Named with its design name so that tests find it; the size is the design's, in twips.
    Designed(QWidget *parent, const char *name, int widthTwips, int heightTwips)
        : Control(parent)
        , m_design(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips))
    {
        this->setObjectName(QString::fromLatin1(name));
    }

    QSize sizeHint() const override { return Control::sizeHint().expandedTo(m_design); }
    QSize minimumSizeHint() const override
    {
        return Control::minimumSizeHint().expandedTo(m_design);
    }
    int heightForWidth(int width) const override
    {
        const int height = Control::heightForWidth(width);
        return height < 0 ? height : std::max(height, m_design.height());
    }

private:
    QSize m_design;
};

/// A label's caption starts at its top left corner and is never read as markup.
inline QLabel *DesignedLabel(QWidget *parent, const char *name, int widthTwips, int heightTwips)
{
    auto *label = new Designed<QLabel>(parent, name, widthTwips, heightTwips);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    return label;
}

template<typename Button>
Button *DesignedButton(
    QWidget *parent, const char *name, const QString &caption, int widthTwips, int heightTwips)
{
    auto *button = new Designed<Button>(parent, name, widthTwips, heightTwips);
    button->setText(caption);
    return button;
}

/// Pixels kept between rows whatever the font, so that grown controls never touch.
inline constexpr int kRowGap = 4;

/// Gives the grid's rows their designed pitches (from one row's top to the next one's, and the
/// last row's height, in twips) as their least heights, so that at the design's font every row
/// starts where the design puts it and a row grows only when its controls need more.
inline void SetDesignedRows(QGridLayout *grid, std::initializer_list<int> pitchesTwips)
{
    grid->setVerticalSpacing(kRowGap);
    int row = 0;
    for (const int pitch : pitchesTwips) {
        const bool last = row + 1 == int(pitchesTwips.size());
        grid->setRowMinimumHeight(row++, TwipsToPixels(pitch) - (last ? 0 : kRowGap));
    }
}

} // namespace didirade
