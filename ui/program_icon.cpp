/*
 * Draws the program icon with QPainter in a 64-unit square and turns the drawing into images and a
 * QIcon. ProgramIconImage scales the painter by size/64 before PaintProgramIcon draws, so one
 * drawing serves every size. ProgramIcon gathers eight such sizes, from 16 to 256.
 */
#include "ui/program_icon.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace didirade {

// Two sheets of lined text on a rounded tile, an arrow leading from the first to the second:
// one text file becoming another.
void PaintProgramIcon(QPainter &painter)
{
    // The pen, brush and render hint change below; restore at the end gives the caller's painter
    // back as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2E, 0x6D, 0xA4));
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);

    const auto sheet = [&painter](QRectF area, QColor paper) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(paper);
        painter.drawRoundedRect(area, 2, 2);
        painter.setPen(QPen(QColor(0x5A, 0x6B, 0x7C), 2.0));
        // Lines start 6 units below the sheet's top and stop 3 units above its bottom. A sheet at
        // top 10 with bottom 38 gets lines at 16, 21, 26 and 31, because 36 is not below 35.
        for (qreal y = area.top() + 6; y < area.bottom() - 3; y += 5)
            painter.drawLine(QPointF(area.left() + 4, y), QPointF(area.right() - 4, y));
    };
    sheet(QRectF(8, 10, 20, 28), QColor(0xE8, 0xEE, 0xF4));
    sheet(QRectF(36, 26, 20, 28), Qt::white);

    QPainterPath arrow;
    arrow.moveTo(18, 42);
    arrow.cubicTo(18, 52, 24, 54, 30, 54);
    painter.setPen(QPen(QColor(0xF2, 0xA9, 0x00), 4.0, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arrow);
    QPainterPath head;
    // The tip sits 4 units past the curve's end at (30, 54). The base runs along x = 27 from 48 to
    // 60.
    head.moveTo(34, 54);
    head.lineTo(27, 48);
    head.lineTo(27, 60);
    head.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xF2, 0xA9, 0x00));
    painter.drawPath(head);
    painter.restore();
}

QImage ProgramIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // The image is filled with transparency first, so every pixel the drawing leaves untouched is
    // clear.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // A size of 16 gives a scale of 0.25, and 256 gives 4.
    const qreal scale = qreal(size) / kProgramIconDesignSize;
    painter.scale(scale, scale);
    PaintProgramIcon(painter);
    return image;
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 40, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
    return icon;
}

} // namespace didirade
