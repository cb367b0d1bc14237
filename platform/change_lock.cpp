#include "platform/change_lock.h"

#include "platform/file_system_error.h"
#include "platform/lock_wait.h"
#ifndef _WIN32
#include "platform/path_walk.h"
#include "platform/same_file.h"
#endif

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
        m_error = SystemFileError(FileAccess::Write, file, EBUSY);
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

// A write lock needs the file open for writing, so only those who may write the file can hold
// it; an open file description's lock is not dropped when another handle of ours on the file
// closes. Goes on without a lock where the system has none (`unlocked`).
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
        // Held by someone else: anyone who may read the file can take a read lock, so even that
        // is waited for, briefly, rather than gone past; two changes must never overlap.
        unlocked = errno != EAGAIN && errno != EACCES;
        return unlocked;
    }
    return true;
}

// Whether the path still names the locked file, reached as the lock reached it.
bool namesLocked(const std::filesystem::path &file, const struct stat &locked)
{
    const detail::Destination reached = detail::ReachForWriting(file);
    return reached.foreignLink.empty() && reached.existing
        && detail::SameFile(*reached.existing, locked);
}

} // namespace

// The file is reached as a write reaches it: another user's link where others may write is not
// followed, and only a regular file, or a missing one that we make, is ever opened for writing.
ChangeLock::ChangeLock(const std::filesystem::path &file)
{
    const auto deadline = detail::LockDeadline();
    const auto fail = [this, &file](int code, std::optional<FileFault> fault = std::nullopt) {
        m_error = SystemFileError(FileAccess::Write, file, code);
        if (fault)
            m_error->fault = *fault;
        if (m_fd >= 0)
            ::close(std::exchange(m_fd, -1));
    };
    for (;;) {
        detail::Destination reached = detail::ReachForWriting(file);
        if (!reached.foreignLink.empty()) {
            m_error = FileError {
                FileAccess::Write, FileFault::ForeignLink, file, 0, reached.foreignLink};
            return;
        }
        if (reached.error) {
            fail(reached.error);
            return;
        }
        if (reached.existing) {
            if (const auto fault = FileTypeFault(reached.existing->st_mode)) {
                fail(0, fault);
                return;
            }
            m_fd = ::openat(reached.folder.get(), reached.name.c_str(),
                O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        } else {
            m_fd = ::openat(reached.folder.get(), reached.name.c_str(),
                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
            if (m_fd >= 0) {
                m_madeIn = std::exchange(reached.folder, detail::Descriptor()).release();
                m_madeName = reached.name;
            }
        }
        // The name was made, removed or made a link since it was looked at: it is looked at again.
        if (m_fd < 0 && (errno == EEXIST || errno == ENOENT || errno == ELOOP)
            && std::chrono::steady_clock::now() < deadline)
            continue;
        if (m_fd < 0) {
            fail(errno);
            return;
        }
        struct stat locked
        {
        };
        if (::fstat(m_fd, &locked) != 0) {
            fail(errno);
            return;
        }
        // Something else may have taken the name between the look and the opening.
        if (const auto fault = FileTypeFault(locked.st_mode)) {
            fail(0, fault);
            return;
        }
        bool unlocked = false;
        const auto tryLock = [this, &unlocked] { return tryWriteLock(m_fd, unlocked); };
        if (!detail::RetryLock(tryLock, deadline)) {
            fail(EBUSY);
            return;
        }
        // A holder before us may have replaced the file meanwhile; its name now names the file
        // to lock.
        if (unlocked || namesLocked(file, locked))
            return;
        ::close(std::exchange(m_fd, -1));
        forgetMade();
        if (std::chrono::steady_clock::now() >= deadline) {
            fail(EBUSY);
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
    if (m_madeIn >= 0 && ::fstat(m_fd, &locked) == 0 && locked.st_size == 0
        && ::fstatat(m_madeIn, m_madeName.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0
        && detail::SameFile(locked, named))
        ::unlinkat(m_madeIn, m_madeName.c_str(), 0);
    forgetMade();
    // Closing releases the lock.
    ::close(m_fd);
}

void ChangeLock::forgetMade()
{
    if (m_madeIn >= 0)
        ::close(std::exchange(m_madeIn, -1));
    m_madeName.clear();
}

#endif

} // namespace didirade
