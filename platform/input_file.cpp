#include "platform/input_file.h"

#include "platform/file_system_error.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace didirade {
namespace {

// A device may never end, a folder or a socket is no text; a pipe is read like a file where the
// caller allows it.
std::optional<FileFault> refusedKind(
    mode_t mode, InputFile::Kinds kinds = InputFile::Kinds::FilesAndPipes)
{
    return S_ISFIFO(mode) && kinds == InputFile::Kinds::FilesAndPipes ? std::nullopt
                                                                      : FileTypeFault(mode);
}

} // namespace

InputFile::InputFile(const std::filesystem::path &path, Kinds kinds)
    : m_path(path)
{
    open(path, kinds);
}

InputFile InputFile::StandardInput()
{
    return InputFile(StandardInputTag {});
}

InputFile::InputFile(StandardInputTag)
    : m_path("-")
    , m_fd(STDIN_FILENO)
    , m_owned(false)
{
    struct stat info
    {
    };
    if (::fstat(m_fd, &info) != 0) {
        fail(errno);
        return;
    }
    // Already open, so a socket is a stream like a pipe; a terminal ends where the user ends it.
    if (S_ISSOCK(info.st_mode) || (S_ISCHR(info.st_mode) && ::isatty(m_fd)))
        return;
    if (const auto kind = refusedKind(info.st_mode))
        m_error = FileError {FileAccess::Read, *kind, m_path, 0};
}

void InputFile::open(const std::filesystem::path &path, Kinds kinds)
{
    // Looked at before opening: opening a device can already have effects, or wait.
    struct stat info
    {
    };
    if (::stat(path.c_str(), &info) != 0)
        return fail(errno);
    if (const auto kind = refusedKind(info.st_mode, kinds)) {
        m_error = FileError {FileAccess::Read, *kind, path, 0};
        return;
    }
    // Non-blocking only while opening, so that a named pipe without a writer cannot hold us.
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (m_fd < 0)
        return fail(errno);
    if (::fstat(m_fd, &info) != 0)
        return fail(errno);
    if (const auto kind = refusedKind(info.st_mode, kinds)) {
        m_error = FileError {FileAccess::Read, *kind, path, 0};
        return;
    }
    // Blocking from here on: a pipe gives the same bytes however slowly its writer runs.
    const int flags = ::fcntl(m_fd, F_GETFL);
    if (flags < 0 || ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return fail(errno);
}

InputFile::~InputFile()
{
    if (m_owned && m_fd >= 0)
        ::close(m_fd);
}

std::size_t InputFile::read(std::span<char> buffer)
{
    if (m_error || m_fd < 0)
        return 0;
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer.data(), buffer.size());
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (waitForBytes())
                continue;
            return 0;
        }
        if (errno != EINTR) {
            fail(errno);
            return 0;
        }
    }
}

// Standard input may come non-blocking from whoever started us; its flags belong to them too, so
// it is waited for instead of changed.
bool InputFile::waitForBytes()
{
    pollfd ready {m_fd, POLLIN, 0};
    while (::poll(&ready, 1, -1) < 0) {
        if (errno != EINTR) {
            fail(errno);
            return false;
        }
    }
    return true;
}

void InputFile::fail(int code)
{
    m_error = SystemFileError(FileAccess::Read, m_path, code);
}

} // namespace didirade
