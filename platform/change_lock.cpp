#include "platform/change_lock.h"

#include "platform/file_system_error.h"
#include "platform/lock_wait.h"

#include <cerrno>
#include <chrono>
#include <utility>

#ifdef _WIN32
#include <string>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace didirade {

namespace {

FileError busy(const std::filesystem::path &file)
{
    return FileError {FileAccess::Write, FileFault::Busy, file, EBUSY};
}

} // namespace

#ifdef _WIN32

// A file that is replaced by renaming cannot be held open meanwhile, so every holder waits on one
// mutex of the session named after the file's folder: after its volume and file number, which
// every spelling of its path (a short name, another drive letter for the same share) shares.
ChangeLock::ChangeLock(const std::filesystem::path &file)
{
    const std::filesystem::path folder
        = file.has_parent_path() ? file.parent_path() : std::filesystem::path(L".");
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
    const auto waited
        = ::WaitForSingleObject(m_mutex, static_cast<DWORD>(detail::kLockPatience.count()));
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED)
        return;
    if (waited == WAIT_TIMEOUT)
        m_error = busy(file);
    ::CloseHandle(m_mutex);
    m_mutex = nullptr;
}

ChangeLock::~ChangeLock()
{
    if (m_mutex) {
        ::ReleaseMutex(m_mutex);
        ::CloseHandle(m_mutex);
    }
}

#else

namespace {

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A write lock needs the file open for writing, so only those who may write the file can hold
// it; an open file description's lock is not dropped when another handle of ours on the file
// closes. Anyone who may read the file can take a read lock, which no holder of ours ever does:
// such a lock is gone past rather than waited for. Goes on without a lock where the system has
// none (`unlocked`).
bool tryWriteLock(int fd, bool &unlocked)
{
    struct flock lock
    {
    };
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    while (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EACCES)
            return unlocked = true;
        struct flock holder = lock;
        if (::fcntl(fd, F_OFD_GETLK, &holder) == 0 && holder.l_type == F_RDLCK)
            return unlocked = true;
        return false;
    }
    return true;
}
} // namespace

ChangeLock::ChangeLock(const std::filesystem::path &file)
    : m_file(file)
{
    const auto deadline = std::chrono::steady_clock::now() + detail::kLockPatience;
    for (;;) {
        m_made = false;
        m_fd = ::open(file.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (m_fd < 0 && errno == ENOENT) {
            m_fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
            m_made = m_fd >= 0;
            if (m_fd < 0 && errno == EEXIST)
                continue;
        }
        if (m_fd < 0) {
            m_error = SystemFileError(FileAccess::Write, file, errno);
            return;
        }
        struct stat locked
        {
        }, named {};
        if (::fstat(m_fd, &locked) != 0 || !S_ISREG(locked.st_mode)) {
            const auto fault = FileTypeFault(locked.st_mode);
            m_error = FileError {FileAccess::Write, fault ? *fault : FileFault::Other, file, 0};
            ::close(std::exchange(m_fd, -1));
            return;
        }
        bool unlocked = false;
        if (!detail::RetryLock([this, &unlocked] { return tryWriteLock(m_fd, unlocked); })) {
            m_error = busy(file);
            ::close(std::exchange(m_fd, -1));
            return;
        }
        // A holder before us may have replaced the file meanwhile; its name now names the file
        // to lock.
        if (unlocked || (::stat(file.c_str(), &named) == 0 && sameFile(locked, named)))
            return;
        ::close(std::exchange(m_fd, -1));
        if (std::chrono::steady_clock::now() >= deadline) {
            m_error = busy(file);
            return;
        }
    }
}

ChangeLock::~ChangeLock()
{
    if (m_fd < 0)
        return;
    // The file made for the lock goes again when no change filled it or took its place.
    struct stat locked
    {
    }, named {};
    if (m_made && ::fstat(m_fd, &locked) == 0 && locked.st_size == 0
        && ::stat(m_file.c_str(), &named) == 0 && sameFile(locked, named))
        ::unlink(m_file.c_str());
    // Closing releases the lock.
    ::close(m_fd);
}

#endif

} // namespace didirade
