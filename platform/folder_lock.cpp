#include "platform/folder_lock.h"

#include <cerrno>

#ifdef _WIN32
#include <cwctype>
#include <functional>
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
// the session named after it. A name is short and has no backslash, so the folder's full path is
// hashed into it.
FolderLock::FolderLock(const std::filesystem::path &folder)
{
    std::error_code error;
    std::wstring key = std::filesystem::absolute(folder, error).lexically_normal().native();
    for (wchar_t &c : key)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    const std::wstring name
        = L"Local\\didirade-folder-" + std::to_wstring(std::hash<std::wstring> {}(key));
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
