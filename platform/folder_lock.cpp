#include "platform/folder_lock.h"

#include <cerrno>

#ifdef _WIN32
#include <string>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace didirade {

#ifdef _WIN32

// A folder cannot be locked on Windows, so every holder of the same folder waits on one mutex of
// the session named after it: after its volume and file number, which every spelling of its path
// (a short name, another drive letter for the same share) shares.
FolderLock::FolderLock(const std::filesystem::path &folder)
{
    const HANDLE opened
        = ::CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return;
    BY_HANDLE_FILE_INFORMATION info {};
    const bool known = ::GetFileInformationByHandle(opened, &info);
    ::CloseHandle(opened);
    if (!known)
        return;
    const std::wstring name = L"Local\\didirade-folder-"
        + std::to_wstring(info.dwVolumeSerialNumber) + L'-'
        + std::to_wstring(
            (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow);
    m_mutex = ::CreateMutexW(nullptr, FALSE, name.c_str());
    if (!m_mutex)
        return;
    // An abandoned mutex (its holder was killed) is ours all the same.
    const DWORD waited = ::WaitForSingleObject(m_mutex, INFINITE);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        ::CloseHandle(m_mutex);
        m_mutex = nullptr;
    }
}

FolderLock::~FolderLock()
{
    if (m_mutex) {
        ::ReleaseMutex(m_mutex);
        ::CloseHandle(m_mutex);
    }
}

#else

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

#endif

} // namespace didirade
