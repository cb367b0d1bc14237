// The program's icon, drawn in code so that it is ours and sharp at every size; the window icon and
// the installed icon files are painted by the same function.
#pragma once

#include <QIcon>
#include <QImage>

class QPainter;

namespace didirade {

/// The side of the square that PaintProgramIcon draws in; scale the painter to draw larger.
inline constexpr int kProgramIconDesignSize = 64;

/// Paints the icon into the square from (0, 0) to (64, 64) of the painter's coordinates.
void PaintProgramIcon(QPainter &painter);

/// The icon painted on a transparent square image of side `size`.
QImage ProgramIconImage(int size);

QIcon ProgramIcon();

} // namespace didirade
