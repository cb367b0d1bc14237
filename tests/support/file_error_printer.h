// How GoogleTest shows a FileError when a check fails.
#pragma once

#include "platform/file_error.h"

#include <ostream>

namespace didirade {

inline void PrintTo(const FileError &error, std::ostream *out)
{
    *out << (error.access == FileAccess::Read ? "read " : "write ") << error.path << ": fault "
         << static_cast<int>(error.fault) << ", system code " << error.systemCode;
}

} // namespace didirade
