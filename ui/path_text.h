// File names between Qt's text and the library's paths, always as the system spells them.
#pragma once

#include <QString>

#include <filesystem>

namespace didirade {

std::filesystem::path ToPath(const QString &text);
QString FromPath(const std::filesystem::path &path);

} // namespace didirade
