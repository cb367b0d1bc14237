#include "platform/file_replace.h"

#include "platform/file_system_error.h"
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
using detail::TemporaryKind;

constexpr int kMaxLinkHops = 40; // as the system itself follows
constexpr int kNameAttempts = 100;

class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    { }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }

private:
    int m_fd;
};

// Where a write goes, once symbolic links are followed: writing to a link that points nowhere yet
// creates the file it names, as a shell's redirection does.
struct Destination
{
    fs::path path;
    int error = 0;
};

Destination followLinks(fs::path path)
{
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info
        {
        };
        if (::lstat(path.c_str(), &info) != 0)
            return {path, errno == ENOENT ? 0 : errno};
        if (!S_ISLNK(info.st_mode))
            return {path};
        std::error_code error;
        const fs::path next = fs::read_symlink(path, error);
        if (error)
            return {path, error.value()};
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return {path, ELOOP};
}

std::string temporaryName()
{
    // O_EXCL and link() never reuse a name; the process and the clock only make a clash unlikely.
    static std::atomic<std::uint64_t> counter {0};
    std::uint64_t unique = static_cast<std::uint64_t>(::getpid()) << 32
        ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())
        ^ counter.fetch_add(1);
    unique = unique * 6364136223846793005u + 1442695040888963407u;
    // A short name of its own: the target's name plus a suffix could pass the name limit.
    return detail::TemporaryName<char>(unique >> 20);
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A writer holds its temporary locked for as long as the temporary has a name, so one that no
// one holds was left by a writer that was killed. Such a file is never the only copy of anything:
// the target still holds what it held.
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
    while (const dirent *entry = ::readdir(dir)) {
        if (detail::IsTemporaryName(std::string_view(entry->d_name)))
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string &name : names) {
        const Descriptor file(::openat(
            folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat opened
        {
        }, named {};
        if (!file.isOpen() || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
            continue;
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
            continue; // its writer is still at work
        if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0
            && sameFile(opened, named))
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

// A replacement is made private to us until it has the permissions of what it replaces; a new
// file gets what the umask leaves, as any new file.
mode_t creationMode(const struct stat *replaced)
{
    return replaced ? S_IRUSR | S_IWUSR : 0666;
}

// The new content, complete and on the disk, with the permissions of the file it replaces.
int writeContent(int fd, std::string_view bytes, const struct stat *replaced)
{
    if (replaced) {
        // Keeps the owner when we may (as root), else at least the group when we are in it;
        // before the mode, since a change of owner clears the set-ID bits.
        if (::fchown(fd, replaced->st_uid, replaced->st_gid) != 0) {
            [[maybe_unused]] const int ignored
                = ::fchown(fd, static_cast<uid_t>(-1), replaced->st_gid);
        }
        if (::fchmod(fd, replaced->st_mode & 07777) != 0)
            return errno;
    }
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

Attempt replaceWithUnnamed(
    int folder, const std::string &targetName, std::string_view bytes, const struct stat *replaced)
{
    const Descriptor file(
        ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, creationMode(replaced)));
    if (!file.isOpen()) {
        const int error = errno;
        return {error, error == EOPNOTSUPP || error == EISDIR || error == EINVAL};
    }
    // Locked before it ever has a name, so that no one takes it for abandoned.
    ::flock(file.get(), LOCK_EX);
    if (const int error = writeContent(file.get(), bytes, replaced))
        return {error};

    // A new target takes the content at once, with no other name in between.
    if (!replaced) {
        const int error = linkInto(file.get(), folder, targetName.c_str());
        if (error != EEXIST)
            return {error, error == EPERM || error == ENOENT};
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = temporaryName();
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

Attempt replaceWithNamed(
    int folder, const std::string &targetName, std::string_view bytes, const struct stat *replaced)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = temporaryName();
        NamedTemporaryGuard guard;
        const Descriptor file(guard.armIfMade(folder, name, [&] {
            const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                creationMode(replaced));
            return fd >= 0 ? fd : -errno;
        }));
        if (file.get() == -EEXIST)
            continue;
        if (!file.isOpen())
            return {-file.get()};
        ::flock(file.get(), LOCK_EX);
        // Another writer's clean-up may have taken the name before the lock was ours.
        struct stat opened
        {
        }, named {};
        if (::fstat(file.get(), &opened) != 0
            || ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0
            || !sameFile(opened, named))
            continue;

        int error = writeContent(file.get(), bytes, replaced);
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
    const fs::path &requested, std::string_view bytes, TemporaryKind kind)
{
    // Failures name the path the user gave, not where its links lead.
    const auto failure
        = [&requested](int code) { return SystemFileError(FileAccess::Write, requested, code); };
    const Destination destination = followLinks(requested);
    if (destination.error)
        return failure(destination.error);
    const fs::path &target = destination.path;

    struct stat existing
    {
    };
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT)
        return failure(errno);
    if (exists) {
        if (const auto fault = FileTypeFault(existing.st_mode))
            return FileError {FileAccess::Write, *fault, requested, 0};
        // Renaming needs only the folder's permission; a file the user made read-only stays as
        // it is, as it would for any program that writes into it.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            return failure(errno);
    }

    const fs::path folderPath = target.has_parent_path() ? target.parent_path() : fs::path(".");
    Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen())
        return failure(errno);
    removeAbandonedTemporaries(folder.get());

    const std::string targetName = target.filename().string();
    const struct stat *replaced = exists ? &existing : nullptr;
    Attempt attempt;
    if (kind == TemporaryKind::Unnamed)
        attempt = replaceWithUnnamed(folder.get(), targetName, bytes, replaced);
    if (kind == TemporaryKind::Named || attempt.unsupported)
        attempt = replaceWithNamed(folder.get(), targetName, bytes, replaced);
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
