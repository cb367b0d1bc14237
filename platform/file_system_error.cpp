/*
 * Turns what the system reports about a file into the program's FileError terms. faultOf folds
 * errno values into FileFault categories. SystemFileError pairs that category with the access, the
 * path and the raw number. FileTypeFault judges st_mode bits when a regular file is wanted. On
 * Windows, ErrnoOfWindowsError first turns GetLastError codes into errno numbers, which then take
 * the same path.
 */
#include "platform/file_system_error.h"

#include <cerrno>
#include <sys/stat.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace didirade {
namespace {

// Several numbers share one fault; for example, EACCES and EPERM both give PermissionDenied. Any
// unlisted number gives Other.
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
#ifdef EDQUOT
    // A quota that is used up counts as a full disk, where the system defines EDQUOT.
    case EDQUOT:
#endif
        return FileFault::DiskFull;
    case EROFS:
        return FileFault::ReadOnlyFileSystem;
    case ENOMEM:
        return FileFault::OutOfMemory;
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
    case EWOULDBLOCK:
        return FileFault::Busy;
    default:
        return FileFault::Other;
    }
}

} // namespace

FileError SystemFileError(FileAccess access, const std::filesystem::path &path, int code)
{
    // The raw number stays beside the fault, so an Other still carries the exact code.
    return {access, faultOf(code), path, code};
}

std::optional<FileFault> FileTypeFault(unsigned mode)
{
    if (S_ISREG(mode))
        return std::nullopt;
    if (S_ISDIR(mode))
        return FileFault::Folder;
    // Character and block devices both give Device.
    if (S_ISCHR(mode))
        return FileFault::Device;
#ifdef S_ISBLK
    if (S_ISBLK(mode))
        return FileFault::Device;
#endif
#ifdef S_ISSOCK
    if (S_ISSOCK(mode))
        return FileFault::Socket;
#endif
    return FileFault::NotRegular;
}

#ifdef _WIN32

int ErrnoOfWindowsError(unsigned long code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY:
        // Every code here ends as Missing through faultOf. EINVAL and EEXIST below have no case
        // there, so they end as Other.
        return ENOENT;
    case ERROR_INVALID_NAME: // a name with ":", "?" or "*", say
        return EINVAL;
    case ERROR_ACCESS_DENIED:
    case ERROR_CURRENT_DIRECTORY:
        return EACCES;
    case ERROR_SHARING_VIOLATION: // another program has the file open and shares it with no one
    case ERROR_LOCK_VIOLATION:
        return EBUSY;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    default:
        return EIO;
    }
}

#endif

} // namespace didirade
