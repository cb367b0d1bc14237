// The program's own fixed texts and version, shared by the main window and the About box.
#pragma once

#include <QString>

namespace didirade::program {

inline constexpr int kVersionMajor = DIDIRADE_VERSION_MAJOR;
inline constexpr int kVersionMinor = DIDIRADE_VERSION_MINOR;
inline constexpr int kVersionRevision = DIDIRADE_VERSION_PATCH;

inline QString ApplicationTitle()
{
    return QStringLiteral("Didirade");
}

inline QString CopyrightText()
{
    return QStringLiteral("Copyright (C) 2026 Didirade 開発者");
}

inline QString CreditLine()
{
    return QStringLiteral("このソフトウェアは無保証です。");
}

} // namespace didirade::program
