// Reaching a file to write, one name of its path at a time, judging every symbolic link on the way
// by who may have planted it, so that a write never goes where another user's link sends it.
// Windows keeps its own rules for links; this walk is for the other systems.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace didirade::detail {

/// An open file descriptor, closed with it.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    { }
    ~Descriptor() { reset(); }
    Descriptor(Descriptor &&other) noexcept
        : m_fd(std::exchange(other.m_fd, -1))
    { }
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        reset(std::exchange(other.m_fd, -1));
        return *this;
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

    int get() const { return m_fd; }
    /// Gives the descriptor up, to be closed by whoever takes it.
    int release() { return std::exchange(m_fd, -1); }
    bool isOpen() const { return m_fd >= 0; }

private:
    int m_fd;
};

/// Where a write goes: the folder that gets the name, and what the name holds now. Writing to a
/// link that points nowhere yet creates the file it names, as a shell's redirection does.
struct Destination
{
    Descriptor folder; ///< a handle that only locates the folder
    std::string name;
    std::optional<struct stat> existing; ///< what the name holds, never a link; none when missing
    int error = 0;
    std::filesystem::path foreignLink; ///< a link not followed, as the path reaches it
};

/// Walks the path one name at a time on handles that do not follow links, so that each link is
/// judged on itself and what was judged is what is used: nobody can swap a link in between. A
/// link is followed only where MayFollowLink allows it; otherwise the walk stops at it and names
/// it in `foreignLink`.
Destination ReachForWriting(const std::filesystem::path &requested);

} // namespace didirade::detail
