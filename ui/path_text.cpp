/*
 * Converts file names between QString and std::filesystem::path. On Windows the conversion goes
 * through wide strings; elsewhere it goes through Qt's local file-name encoding, with encodeName
 * and decodeName used in opposite directions.
 */
#include "ui/path_text.h"

#include <QFile>

namespace didirade {

std::filesystem::path ToPath(const QString &text)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(text.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(text).toStdString());
#endif
}

QString FromPath(const std::filesystem::path &path)
{
#ifdef Q_OS_WIN
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

} // namespace didirade
