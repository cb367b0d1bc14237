#include "text/file_replace.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace didirade {
namespace {

// Keeps the descriptor and the temporary name until the file has taken the target's place.
class TemporaryFile
{
public:
    explicit TemporaryFile(const std::filesystem::path &target)
    {
        const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
        // O_EXCL makes any name safe; the process and the clock only make a clash unlikely.
        std::uint64_t unique = static_cast<std::uint64_t>(::getpid()) << 32
            ^ static_cast<std::uint64_t>(
                std::chrono::steady_clock::now().time_since_epoch().count());
        for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
            unique = unique * 6364136223846793005u + 1442695040888963407u;
            // A short name of its own: the target's name plus a suffix could pass the name limit.
            m_path = folder / (".didirade-" + std::to_string(unique % 1000000) + ".tmp");
            // 0666 lets the umask decide, as for any new file; O_EXCL never reuses a file.
            m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd < 0 && errno != EEXIST)
                break;
        }
    }
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_committed && m_fd != kNeverOpened)
            ::unlink(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }

    bool writeAll(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }

    bool closeAndRename(const std::filesystem::path &target)
    {
        const int fd = m_fd;
        m_fd = kClosed;
        if (::close(fd) != 0)
            return false;
        if (::rename(m_path.c_str(), target.c_str()) != 0)
            return false;
        m_committed = true;
        return true;
    }

private:
    static constexpr int kNeverOpened = -1;
    static constexpr int kClosed = -2;
    std::filesystem::path m_path;
    int m_fd = kNeverOpened;
    bool m_committed = false;
};

} // namespace

bool ReplaceFileContents(const std::filesystem::path &requested, std::string_view bytes)
{
    std::error_code error;
    std::filesystem::path target = requested;
    // Replace what a symbolic link points at, not the link itself.
    if (std::filesystem::is_symlink(requested, error)) {
        target = std::filesystem::canonical(requested, error);
        if (error)
            target = requested;
    }

    struct stat existing
    {
    };
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return false;
    if (!exists && errno != ENOENT)
        return false;
    // Renaming needs only the folder's permission; a file the user made read-only stays as it is,
    // as it would for any program that writes into it.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return false;

    TemporaryFile temporary(target);
    if (!temporary.isOpen())
        return false;
    if (exists) {
        if (::fchmod(temporary.fd(), existing.st_mode & 07777) != 0)
            return false;
        // Keeps the owner when we may (as root); otherwise the file is ours, as any new file.
        [[maybe_unused]] const int ignored
            = ::fchown(temporary.fd(), existing.st_uid, existing.st_gid);
    }
    if (!temporary.writeAll(bytes) || ::fsync(temporary.fd()) != 0)
        return false;
    return temporary.closeAndRename(target);
}

} // namespace didirade
