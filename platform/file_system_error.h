// Turning what the system reports about a file into a FileError.
#pragma once

#include "platform/file_error.h"

#include <filesystem>
#include <optional>

namespace didirade {

/// The error for a failed system call, from its error number (errno; the Windows branches map
/// their system's error codes to these numbers first, so that every FileError reads the same).
FileError SystemFileError(FileAccess access, const std::filesystem::path &path, int code);

/// What is wrong with a path whose file type bits (st_mode) are `mode`, when a regular file is
/// wanted: Folder, Device, Socket, or NotRegular for the other kinds; nothing for a regular file.
std::optional<FileFault> FileTypeFault(unsigned mode);

#ifdef _WIN32
/// The error number (errno) nearest to a Windows error code (GetLastError()); EIO when none is.
int ErrnoOfWindowsError(unsigned long code);
#endif

} // namespace didirade
