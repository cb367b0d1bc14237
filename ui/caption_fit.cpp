#include "ui/caption_fit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWidget>

#include <algorithm>

namespace didirade {

namespace {

// Room kept between a grown control and the edge of its frame or window, and at most kept
// between controls that must move apart (less when the design had less).
constexpr int kMargin = 4;
constexpr int kGap = 2;

// A text as it is drawn from the top left: the width of its lines and the rows that hold solid
// ink (top inclusive, bottom exclusive). Pixels less than half covered are the edge of
// antialiasing, not of a letter, and may touch what lies next to them.
struct DrawnText
{
    int width = 0;
    int inkTop = 0;
    int inkBottom = 0;
};

DrawnText drawText(const QString &text, const QFont &font, int flags, int wrapWidth = 0)
{
    constexpr int kSolid = 128;
    const QFontMetrics metrics(font);
    const QRect logical = metrics.boundingRect(
        QRect(0, 0, wrapWidth > 0 ? wrapWidth : 1 << 16, 1 << 16), flags, text);
    QImage canvas(std::max(logical.width(), 1), logical.height() + metrics.height(),
        QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(canvas.rect(), flags, text);
    painter.end();
    DrawnText drawn {logical.width(), -1, 0};
    for (int row = 0; row < canvas.height(); ++row) {
        const auto *pixels = reinterpret_cast<const QRgb *>(canvas.constScanLine(row));
        const bool inked = std::any_of(
            pixels, pixels + canvas.width(), [](QRgb pixel) { return qAlpha(pixel) >= kSolid; });
        if (inked) {
            drawn.inkTop = drawn.inkTop < 0 ? row : drawn.inkTop;
            drawn.inkBottom = row + 1;
        }
    }
    drawn.inkTop = std::max(drawn.inkTop, 0);
    return drawn;
}

constexpr int kCaptionFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic;

DrawnText drawnLabel(const QLabel *label)
{
    const int flags = Qt::AlignLeft | Qt::AlignTop | (label->wordWrap() ? Qt::TextWordWrap : 0)
        | (label->buddy() ? Qt::TextShowMnemonic : 0);
    return drawText(
        label->text(), label->font(), flags, label->wordWrap() ? label->contentsRect().width() : 0);
}

// A line of text with the tallest letters and the deepest descenders a path is likely to hold.
const QString kSampleLine = QStringLiteral("漢字あ|Wgjpy(");

int frameWidth(const QWidget *control)
{
    return control->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, control);
}

// The bottom row of a frame's caption, in the frame; -1 for a frame without one.
int titleBottom(const QGroupBox *box)
{
    if (box->title().isEmpty())
        return -1;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return box->style()
        ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box)
        .bottom();
}

void growContainerToHold(QWidget *container, const QRect &child)
{
    QSize size = container->size();
    size.setWidth(std::max(size.width(), child.right() + 1 + kMargin));
    size.setHeight(std::max(size.height(), child.bottom() + 1 + kMargin));
    if (size == container->size())
        return;
    if (container->isWindow())
        container->setFixedSize(size);
    else
        container->resize(size);
}

void growContainerBy(QWidget *container, int height)
{
    if (container->isWindow())
        container->setFixedSize(container->width(), container->height() + height);
    else
        container->resize(container->width(), container->height() + height);
}

QList<QWidget *> controlsOf(const QWidget *container)
{
    QList<QWidget *> controls;
    for (QWidget *child : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            controls << child;
    }
    return controls;
}

// Moves the controls below `control` down, together, until the first of them starts after what
// the control shows, a small gap apart.
void makeRoomBelow(QWidget *container, const QWidget *control, const QRect &designed)
{
    const auto controls = controlsOf(container);
    const QRect shown = ShownArea(control);
    const auto isBelow
        = [&](const QWidget *child) { return child != control && child->y() > designed.top(); };
    int firstBelow = -1;
    for (const QWidget *child : controls) {
        const bool beside = child->x() > shown.right() || child->geometry().right() < shown.left();
        if (isBelow(child) && !beside && (firstBelow < 0 || child->y() < firstBelow))
            firstBelow = child->y();
    }
    if (firstBelow < 0)
        return;
    const int gap = std::clamp(firstBelow - designed.bottom() - 1, 0, kGap);
    const int shift = shown.bottom() + 1 + gap - firstBelow;
    if (shift <= 0)
        return;
    for (QWidget *child : controls) {
        if (isBelow(child) && child->y() >= firstBelow)
            child->move(child->x(), child->y() + shift);
    }
    growContainerBy(container, shift);
}

// Moves the controls of the same row right of `control` to the right, together, until the first
// of them starts after what the control shows, a small gap apart.
void makeRoomRight(QWidget *container, const QWidget *control, const QRect &designed)
{
    const auto controls = controlsOf(container);
    const QRect shown = ShownArea(control);
    const auto isRightInRow = [&](const QWidget *child) {
        return child != control && child->x() > designed.left() && child->y() <= shown.bottom()
            && child->geometry().bottom() >= shown.top();
    };
    int firstRight = -1;
    for (const QWidget *child : controls) {
        if (isRightInRow(child) && (firstRight < 0 || child->x() < firstRight))
            firstRight = child->x();
    }
    if (firstRight < 0)
        return;
    const int gap = std::clamp(firstRight - designed.right() - 1, 0, kGap);
    const int shift = shown.right() + 1 + gap - firstRight;
    if (shift <= 0)
        return;
    for (QWidget *child : controls) {
        if (isRightInRow(child)) {
            child->move(child->x() + shift, child->y());
            growContainerToHold(container, child->geometry());
        }
    }
}

// Moves a frame's controls down, together, until they clear its caption.
void makeRoomUnderTitle(QGroupBox *box)
{
    const auto controls = controlsOf(box);
    int top = -1;
    for (const QWidget *child : controls) {
        if (!child->isHidden())
            top = top < 0 ? ShownArea(child).top() : std::min(top, ShownArea(child).top());
    }
    const int shift = titleBottom(box) + 1 - top;
    if (top < 0 || shift <= 0)
        return;
    for (QWidget *child : controls)
        child->move(child->x(), child->y() + shift);
    growContainerBy(box, shift);
}

void fitChildren(QWidget *container);

void fitControl(QWidget *container, QWidget *control)
{
    const QRect designed = control->geometry();
    if (auto *box = qobject_cast<QGroupBox *>(control)) {
        makeRoomUnderTitle(box);
        fitChildren(box);
    }
    control->resize(control->size().expandedTo(CaptionSize(control)));
    // What a control shows may reach the next control even when its designed box holds it: a
    // label's box is often drawn over by the box below it.
    makeRoomBelow(container, control, designed);
    makeRoomRight(container, control, designed);
    if (control->geometry() != designed)
        growContainerToHold(container, control->geometry());
}

void fitChildren(QWidget *container)
{
    auto controls = controlsOf(container);
    std::stable_sort(controls.begin(), controls.end(),
        [](const QWidget *a, const QWidget *b) { return a->y() < b->y(); });
    for (QWidget *control : controls) {
        if (!control->isHidden())
            fitControl(container, control);
    }
}

} // namespace

QSize CaptionSize(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        if (label->text().isEmpty())
            return {};
        const DrawnText drawn = drawnLabel(label);
        return QSize(label->wordWrap() ? label->width() : drawn.width, drawn.inkBottom)
            .grownBy(label->contentsMargins());
    }
    if (qobject_cast<const QCheckBox *>(control))
        return control->sizeHint();
    if (const auto *button = qobject_cast<const QPushButton *>(control)) {
        const DrawnText drawn = drawText(button->text(), button->font(), kCaptionFlags);
        // The bevel and one pixel of air on each side of the caption.
        const int frame = frameWidth(button) + 1;
        return QSize(drawn.width + 2 * frame, drawn.inkBottom + frame);
    }
    if (const auto *box = qobject_cast<const QLineEdit *>(control)) {
        const DrawnText drawn = drawText(kSampleLine, box->font(), kCaptionFlags);
        return QSize(box->width(), drawn.inkBottom - drawn.inkTop + 2 * frameWidth(box));
    }
    return {};
}

QRect ShownArea(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        if (label->text().isEmpty())
            return {};
        const DrawnText drawn = drawnLabel(label);
        const int width = label->wordWrap() ? label->width() : drawn.width;
        return QRect(label->x(), label->y() + drawn.inkTop, width, drawn.inkBottom - drawn.inkTop);
    }
    if (const auto *box = qobject_cast<const QCheckBox *>(control)) {
        // Box and caption sit centred in the control's height.
        const DrawnText drawn = drawText(box->text(), box->font(), kCaptionFlags);
        const int lineTop = box->y() + (box->height() - box->fontMetrics().height()) / 2;
        const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, box);
        const int indicatorTop = box->y() + (box->height() - indicator) / 2;
        const int top = std::min(lineTop + drawn.inkTop, indicatorTop);
        const int bottom = std::max(lineTop + drawn.inkBottom, indicatorTop + indicator);
        return QRect(box->x(), top, box->width(), bottom - top);
    }
    return control->geometry();
}

void FitCaptions(QWidget *window)
{
    fitChildren(window);
}

} // namespace didirade
