// The program's icon, drawn in code so that it is ours and sharp at every size.
#pragma once

#include <QIcon>

namespace didirade {

QIcon ProgramIcon();

} // namespace didirade
