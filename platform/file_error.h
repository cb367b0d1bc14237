// Why a file could not be read or written, in terms that do not depend on the system, so that
// the user is told a typo from a full disk.
#pragma once

#include <filesystem>

namespace didirade {

enum class FileAccess {
    Read,
    Write,
};

enum class FileFault {
    Missing, ///< reading: no such file; writing: the folder is missing
    PermissionDenied,
    Folder, ///< a folder where a file is needed
    Device, ///< a character or block device, which would never end or must not be replaced
    Socket,
    NotRegular, ///< another kind of special file (a named pipe as the output, say)
    TooLarge, ///< beyond the size a file may have here
    DiskFull,
    ReadOnlyFileSystem,
    OutOfMemory,
    Busy, ///< another program holds the lock we need, longer than we wait
    ForeignLink, ///< another user's symbolic link in a shared folder, which we do not follow
    Other, ///< the system's error number tells
};

struct FileError
{
    FileAccess access = FileAccess::Read;
    FileFault fault = FileFault::Other;
    std::filesystem::path path;
    int systemCode = 0; ///< the system's error number behind the fault; 0 when there is none
    std::filesystem::path link {}; ///< for ForeignLink: the link that was not followed

    bool operator==(const FileError &) const = default;
};

} // namespace didirade
