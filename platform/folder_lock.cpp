#include "platform/folder_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace didirade {

// The folder is locked rather than the file: the file is replaced by a new one on every change,
// and a lock on the old one would no longer guard anything.
FolderLock::FolderLock(const std::filesystem::path &folder)
    : m_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (m_fd < 0)
        return;
    while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) { }
}

FolderLock::~FolderLock()
{
    // Closing releases the lock.
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace didirade
