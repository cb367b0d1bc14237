// Whether two looks at a name saw the same file, so that what was judged is what is used.
#pragma once

#include <sys/stat.h>

namespace didirade::detail {

inline bool SameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace didirade::detail
