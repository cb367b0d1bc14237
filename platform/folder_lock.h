// Holding a folder for one change at a time: two programs that read, change and replace the same
// file under it keep each other's changes.
#pragma once

#include <filesystem>

namespace didirade {

class FolderLock
{
public:
    /// Waits until no other holder of a FolderLock on the folder remains. Where the system cannot
    /// lock the folder, goes on without the lock.
    explicit FolderLock(const std::filesystem::path &folder);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

private:
#ifdef _WIN32
    void *m_mutex = nullptr; ///< a HANDLE
#else
    int m_fd = -1;
#endif
};

} // namespace didirade
