#include "platform/file_system_error.h"

#include <cerrno>
#include <sys/stat.h>

namespace didirade {
namespace {

FileFault faultOf(int code)
{
    switch (code) {
    case ENOENT:
        return FileFault::Missing;
    case EACCES:
    case EPERM:
        return FileFault::PermissionDenied;
    case EISDIR:
        return FileFault::Folder;
    case EFBIG:
    case EOVERFLOW:
        return FileFault::TooLarge;
    case ENOSPC:
    case EDQUOT:
        return FileFault::DiskFull;
    case EROFS:
        return FileFault::ReadOnlyFileSystem;
    case ENOMEM:
        return FileFault::OutOfMemory;
    default:
        return FileFault::Other;
    }
}

} // namespace

FileError SystemFileError(FileAccess access, const std::filesystem::path &path, int code)
{
    return {access, faultOf(code), path, code};
}

std::optional<FileFault> FileTypeFault(unsigned mode)
{
    if (S_ISREG(mode))
        return std::nullopt;
    if (S_ISDIR(mode))
        return FileFault::Folder;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FileFault::Device;
    if (S_ISSOCK(mode))
        return FileFault::Socket;
    return FileFault::NotRegular;
}

} // namespace didirade
