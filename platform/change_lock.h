// Holding a file for one change at a time: two programs that read, change and replace the same
// file keep each other's changes.
#pragma once

#include "platform/file_error.h"

#include <filesystem>
#include <optional>
#include <string>

namespace didirade {

class ChangeLock
{
public:
    /// Takes the lock for `file`, waiting about two seconds at most for another holder; then
    /// error() says the file is busy. Only those who may write the file can hold the lock, and
    /// it follows the file through replacements: a holder that finds the name now naming a new
    /// file locks that one. A file that is missing (or that a link names) is made empty to be
    /// locked, and removed again when the lock ends with it still empty. The file is reached as
    /// ReplaceFileContents reaches it: another user's link in a folder that others may write is
    /// refused, and a device, a folder or a pipe is refused before anything is opened for
    /// writing. Where the system cannot lock, goes on without.
    explicit ChangeLock(const std::filesystem::path &file);
    ~ChangeLock();
    ChangeLock(const ChangeLock &) = delete;
    ChangeLock &operator=(const ChangeLock &) = delete;

    /// Why the lock could not be taken; the change must not go ahead then.
    const std::optional<FileError> &error() const { return m_error; }

private:
    std::optional<FileError> m_error;
#ifdef _WIN32
    void *m_mutex = nullptr; ///< a HANDLE
#else
    int m_fd = -1;
    // The file made for the lock, if it was: its folder and its name there.
    int m_madeIn = -1;
    std::string m_madeName;

    void forgetMade();

#endif
};

} // namespace didirade
