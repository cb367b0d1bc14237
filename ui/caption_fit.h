// Makes room for captions that the designed sizes cannot hold in the user's font.
//
// The windows are designed in twips for a compact Japanese font; with another font or size a
// caption can need more. Each control that needs more grows just enough (wider to the right,
// taller downwards); controls below or to the right of it move as far as needed to stay clear
// of what it shows, and a frame or window grows to hold its controls. Nothing shrinks, and a
// window whose captions already fit keeps its designed layout.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace didirade {

/// The size a control needs to show its caption (or, for a text box, a line of text) whole.
/// Its own size for a control without one.
QSize CaptionSize(const QWidget *control);

/// Where in its parent the control shows something: a label only where its caption's ink is,
/// a check box where its box and caption are, any other control all over.
QRect ShownArea(const QWidget *control);

/// Applies the rule above to every control of the window, the window itself included.
void FitCaptions(QWidget *window);

} // namespace didirade
