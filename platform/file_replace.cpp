#include "platform/file_replace.h"

#include "platform/file_system_error.h"
#include "platform/lock_wait.h"
#include "platform/path_walk.h"
#include "platform/same_file.h"
#include "platform/temporary_name.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace didirade {
namespace {

namespace fs = std::filesystem;
using detail::Descriptor;
using detail::TemporaryKind;

constexpr int kNameAttempts = 100;
// Leftovers are few; a folder that someone filled with names like ours must not hold us up.
constexpr auto kCleanUpTime = std::chrono::milliseconds(100);
constexpr std::size_t kCleanUpFiles = 64;

std::string temporaryName(detail::NumberSource numbers)
{
    // O_EXCL and link() never reuse a name; the number only makes a clash unlikely. A short name
    // of its own: the target's name plus a suffix could pass the name limit.
    return detail::TemporaryName<char>(numbers());
}

// A writer holds its temporary locked for as long as the temporary has a name, so one that no
// one holds was left by a writer that was killed. Such a file is never the only copy of anything:
// the target still holds what it held. Only our own files are taken: a link, a folder or another
// user's file with a name like ours is none of ours. The listing is cut short where the folder is
// full of such names, so that they cannot slow a replacement down.
void removeAbandonedTemporaries(int folder)
{
    std::vector<std::string> names;
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!dir) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + kCleanUpTime;
    const uid_t us = ::geteuid();
    while (const dirent *entry = ::readdir(dir)) {
        if (names.size() == kCleanUpFiles || std::chrono::steady_clock::now() >= deadline)
            break;
        struct stat named
        {
        };
        // Looked at before it is opened, so that another user's file is not even opened.
        if ((entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN)
            && detail::IsTemporaryName(std::string_view(entry->d_name))
            && ::fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(named.st_mode) && named.st_uid == us)
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string &name : names) {
        struct stat opened
        {
        }, named {};
        const Descriptor file(::openat(
            folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!file.isOpen() || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode)
            || opened.st_uid != us)
            continue;
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
            continue; // its writer is still at work
        if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0
            && detail::SameFile(opened, named))
            ::unlinkat(folder, name.c_str(), 0);
    }
}

// While a temporary has a name, SIGINT, SIGTERM and SIGHUP remove it before the program ends.
// Only the default action is replaced: a program that handles or ignores a signal keeps that.
constexpr int kGuardedSignals[] = {SIGINT, SIGTERM, SIGHUP};
std::atomic<int> g_guardedFolder {-1};
char g_guardedName[64];

extern "C" void removeGuardedTemporary(int signal)
{
    const int folder = g_guardedFolder.load();
    if (folder >= 0)
        ::unlinkat(folder, g_guardedName, 0);
    // SA_RESETHAND has put the default action back; it runs as soon as this handler returns.
    ::raise(signal);
}

class NamedTemporaryGuard
{
public:
    NamedTemporaryGuard()
        : m_lock(s_mutex)
    {
        struct sigaction action
        {
        };
        action.sa_handler = removeGuardedTemporary;
        action.sa_flags = static_cast<int>(SA_RESETHAND);
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(kGuardedSignals); ++i) {
            struct sigaction previous
            {
            };
            m_installed[i] = ::sigaction(kGuardedSignals[i], nullptr, &previous) == 0
                && previous.sa_handler == SIG_DFL
                && ::sigaction(kGuardedSignals[i], &action, nullptr) == 0;
        }
    }
    ~NamedTemporaryGuard()
    {
        g_guardedFolder.store(-1);
        struct sigaction byDefault
        {
        };
        byDefault.sa_handler = SIG_DFL;
        sigemptyset(&byDefault.sa_mask);
        for (std::size_t i = 0; i < std::size(kGuardedSignals); ++i) {
            struct sigaction current
            {
            };
            // Leaves alone a handler that someone else set meanwhile.
            if (m_installed[i] && ::sigaction(kGuardedSignals[i], nullptr, &current) == 0
                && current.sa_handler == removeGuardedTemporary)
                ::sigaction(kGuardedSignals[i], &byDefault, nullptr);
        }
    }
    NamedTemporaryGuard(const NamedTemporaryGuard &) = delete;
    NamedTemporaryGuard &operator=(const NamedTemporaryGuard &) = delete;

    /// Runs `make`, which gives the name to a file and returns a result of 0 or more, or minus
    /// the error number. Once it has succeeded the name is ours and a signal removes it; not
    /// before, or a signal could remove another writer's file of that name. The signals wait
    /// meanwhile, so that none comes between the name and the guard.
    template<typename Make>
    int armIfMade(int folder, const std::string &name, Make make)
    {
        sigset_t guarded, previous;
        sigemptyset(&guarded);
        for (const int signal : kGuardedSignals)
            sigaddset(&guarded, signal);
        ::pthread_sigmask(SIG_BLOCK, &guarded, &previous);
        const int result = make();
        if (result >= 0) {
            const std::size_t length = std::min(name.size(), sizeof g_guardedName - 1);
            std::memcpy(g_guardedName, name.data(), length);
            g_guardedName[length] = '\0';
            g_guardedFolder.store(folder);
        }
        ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        return result;
    }

private:
    static inline std::mutex s_mutex; // one guarded name at a time
    std::lock_guard<std::mutex> m_lock;
    bool m_installed[std::size(kGuardedSignals)] {};
};

// Every temporary with a name is private to us while it is written: nobody else may open it, let
// alone lock it. It takes its final permissions only once its content is complete. An unnamed new
// file, which nobody can reach before it is complete, takes what any new file gets (the umask,
// or the folder's default access list) as it is made.
constexpr mode_t kPrivateMode = S_IRUSR | S_IWUSR;
constexpr mode_t kNewFileMode = 0666;

enum class NewFileMode {
    Given, ///< the system gave it as the file was made
    FromUmask, ///< to be set now, from the umask
};

mode_t processUmask()
{
    // Read where the system shows it: setting the mask to learn it would race other threads.
    if (FILE *status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return static_cast<mode_t>(mask);
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// The permissions of the file it replaces, or for a new file what the umask leaves.
int takeFinalMode(int fd, const struct stat *replaced, NewFileMode newFileMode)
{
    if (!replaced && newFileMode == NewFileMode::Given)
        return 0;
    if (!replaced)
        return ::fchmod(fd, kNewFileMode & ~processUmask()) == 0 ? 0 : errno;
    // Keeps the owner when we may (as root), else at least the group when we are in it; before
    // the mode, since a change of owner clears the set-ID bits.
    if (::fchown(fd, replaced->st_uid, replaced->st_gid) != 0) {
        [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), replaced->st_gid);
    }
    return ::fchmod(fd, replaced->st_mode & 07777) == 0 ? 0 : errno;
}

// A lock that another program holds is waited for a little, never for good. A file system that
// cannot lock at all goes without: the lock only keeps other writers' clean-ups away.
int lockTemporary(int fd)
{
    const bool locked = detail::RetryLock([fd] {
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EINTR)
                return errno != EWOULDBLOCK;
        }
        return true;
    });
    return locked ? 0 : EWOULDBLOCK;
}

// The new content, complete and on the disk, with its final permissions.
int writeContent(
    int fd, std::string_view bytes, const struct stat *replaced, NewFileMode newFileMode)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    if (const int error = takeFinalMode(fd, replaced, newFileMode))
        return error;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Gives an unnamed file a name in the folder.
int linkInto(int fd, int folder, const char *name)
{
    if (::linkat(fd, "", folder, name, AT_EMPTY_PATH) == 0)
        return 0;
    // Linking a descriptor directly needs a privilege; its /proc entry does not.
    char procPath[40];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, procPath, folder, name, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

struct Attempt
{
    int error = 0;
    bool unsupported = false; // the folder's file system cannot do it this way
};

Attempt replaceWithUnnamed(int folder, const std::string &targetName, std::string_view bytes,
    const struct stat *replaced, detail::NumberSource numbers)
{
    const Descriptor file(::openat(
        folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, replaced ? kPrivateMode : kNewFileMode));
    if (!file.isOpen()) {
        const int error = errno;
        return {error, error == EOPNOTSUPP || error == EISDIR || error == EINVAL};
    }
    // Locked before it ever has a name, so that no one takes it for abandoned.
    if (const int error = lockTemporary(file.get()))
        return {error};
    if (const int error = writeContent(file.get(), bytes, replaced, NewFileMode::Given))
        return {error};

    // A new target takes the content at once, with no other name in between.
    if (!replaced) {
        const int error = linkInto(file.get(), folder, targetName.c_str());
        if (error != EEXIST)
            return {error, error == EPERM || error == ENOENT};
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = temporaryName(numbers);
        NamedTemporaryGuard guard;
        const int error = guard.armIfMade(folder, name, [&] {
            const int linkError = linkInto(file.get(), folder, name.c_str());
            return linkError == 0 ? 0 : -linkError;
        });
        if (error == -EEXIST)
            continue;
        if (error < 0)
            return {-error, error == -EPERM || error == -ENOENT};
        if (::renameat(folder, name.c_str(), folder, targetName.c_str()) != 0) {
            const int renameError = errno;
            ::unlinkat(folder, name.c_str(), 0);
            return {renameError};
        }
        return {};
    }
    return {EEXIST};
}

Attempt replaceWithNamed(int folder, const std::string &targetName, std::string_view bytes,
    const struct stat *replaced, detail::NumberSource numbers)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = temporaryName(numbers);
        NamedTemporaryGuard guard;
        const Descriptor file(guard.armIfMade(folder, name, [&] {
            const int fd = ::openat(folder, name.c_str(),
                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateMode);
            return fd >= 0 ? fd : -errno;
        }));
        // The name is taken, by a leftover or by something planted there: another name will do.
        if (file.get() == -EEXIST)
            continue;
        if (!file.isOpen())
            return {-file.get()};
        if (const int error = lockTemporary(file.get())) {
            ::unlinkat(folder, name.c_str(), 0);
            return {error};
        }
        // Another writer's clean-up may have taken the name before the lock was ours.
        struct stat opened
        {
        }, named {};
        if (::fstat(file.get(), &opened) != 0
            || ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0
            || !detail::SameFile(opened, named))
            continue;

        int error = writeContent(file.get(), bytes, replaced, NewFileMode::FromUmask);
        if (!error && ::renameat(folder, name.c_str(), folder, targetName.c_str()) != 0)
            error = errno;
        if (error)
            ::unlinkat(folder, name.c_str(), 0);
        return {error};
    }
    return {EEXIST};
}

} // namespace

std::optional<FileError> detail::ReplaceFileContents(
    const fs::path &requested, std::string_view bytes, TemporaryKind kind, NumberSource numbers)
{
    // Failures name the path the user gave, not where its links lead.
    const auto failure
        = [&requested](int code) { return SystemFileError(FileAccess::Write, requested, code); };
    const detail::Destination destination = detail::ReachForWriting(requested);
    if (!destination.foreignLink.empty())
        return FileError {
            FileAccess::Write, FileFault::ForeignLink, requested, 0, destination.foreignLink};
    if (destination.error)
        return failure(destination.error);
    const std::string &targetName = destination.name;
    const std::optional<struct stat> &existing = destination.existing;
    if (existing) {
        if (const auto fault = FileTypeFault(existing->st_mode))
            return FileError {FileAccess::Write, *fault, requested, 0};
        // Renaming needs only the folder's permission; a file the user made read-only stays as
        // it is, as it would for any program that writes into it.
        if (::faccessat(destination.folder.get(), targetName.c_str(), W_OK, AT_EACCESS) != 0)
            return failure(errno);
    }

    const Descriptor folder(
        ::openat(destination.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen())
        return failure(errno);
    removeAbandonedTemporaries(folder.get());

    const struct stat *replaced = existing ? &*existing : nullptr;
    Attempt attempt;
    if (kind == TemporaryKind::Unnamed)
        attempt = replaceWithUnnamed(folder.get(), targetName, bytes, replaced, numbers);
    if (kind == TemporaryKind::Named || attempt.unsupported)
        attempt = replaceWithNamed(folder.get(), targetName, bytes, replaced, numbers);
    if (attempt.error)
        return failure(attempt.error);
    // The new name must survive a power cut as well as the content.
    ::fsync(folder.get());
    return std::nullopt;
}

std::optional<FileError> ReplaceFileContents(const fs::path &target, std::string_view bytes)
{
    return detail::ReplaceFileContents(target, bytes, TemporaryKind::Unnamed);
}

} // namespace didirade
