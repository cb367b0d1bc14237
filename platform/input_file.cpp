#include "platform/input_file.h"

#include "platform/file_system_error.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace didirade {
namespace {

// The few calls below, under each system's own names; the CRT's descriptors on Windows read in
// binary, so that no CR LF is ever turned into LF.
#ifdef _WIN32
using FileInfo = struct _stat64;
constexpr int kStandardInput = 0;
// The C runtime's stat knows no devices, so the system is asked what the path names.
int statPath(const std::filesystem::path &path, FileInfo *info)
{
    const HANDLE file
        = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        errno = ErrnoOfWindowsError(::GetLastError());
        return -1;
    }
    BY_HANDLE_FILE_INFORMATION about {};
    switch (::GetFileType(file)) {
    case FILE_TYPE_CHAR:
        info->st_mode = _S_IFCHR;
        break;
    case FILE_TYPE_PIPE:
        info->st_mode = _S_IFIFO;
        break;
    default:
        info->st_mode = ::GetFileInformationByHandle(file, &about)
                && (about.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ? _S_IFDIR
            : _S_IFREG;
    }
    ::CloseHandle(file);
    return 0;
}
int statOpen(int fd, FileInfo *info)
{
    return ::_fstat64(fd, info);
}
int openForReading(const std::filesystem::path &path)
{
    return ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
long long readSome(int fd, char *buffer, std::size_t size)
{
    return ::_read(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
}
int closeFile(int fd)
{
    return ::_close(fd);
}
bool isTerminal(int fd)
{
    return ::_isatty(fd) != 0;
}
#else
using FileInfo = struct stat;
constexpr int kStandardInput = STDIN_FILENO;
int statPath(const std::filesystem::path &path, FileInfo *info)
{
    return ::stat(path.c_str(), info);
}
int statOpen(int fd, FileInfo *info)
{
    return ::fstat(fd, info);
}
// Non-blocking only while opening, so that a named pipe without a writer cannot hold us.
int openForReading(const std::filesystem::path &path)
{
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}
long long readSome(int fd, char *buffer, std::size_t size)
{
    return ::read(fd, buffer, size);
}
int closeFile(int fd)
{
    return ::close(fd);
}
bool isTerminal(int fd)
{
    return ::isatty(fd) != 0;
}
#endif

bool isSocket([[maybe_unused]] unsigned mode)
{
#ifdef S_ISSOCK
    return S_ISSOCK(mode);
#else
    return false;
#endif
}

bool isPipe([[maybe_unused]] unsigned mode)
{
#ifdef S_ISFIFO
    return S_ISFIFO(mode);
#else
    return false;
#endif
}

// A device may never end, a folder or a socket is no text; a pipe is read like a file where the
// caller allows it.
std::optional<FileFault> refusedKind(
    unsigned mode, InputFile::Kinds kinds = InputFile::Kinds::FilesAndPipes)
{
    return isPipe(mode) && kinds == InputFile::Kinds::FilesAndPipes ? std::nullopt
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
    , m_fd(kStandardInput)
    , m_owned(false)
{
#ifdef _WIN32
    ::_setmode(m_fd, _O_BINARY);
#endif
    FileInfo info {};
    if (statOpen(m_fd, &info) != 0) {
        fail(errno);
        return;
    }
    // Already open, so a socket is a stream like a pipe; a terminal ends where the user ends it.
    if (isSocket(info.st_mode) || (S_ISCHR(info.st_mode) && isTerminal(m_fd)))
        return;
    if (const auto kind = refusedKind(info.st_mode))
        m_error = FileError {FileAccess::Read, *kind, m_path, 0};
}

void InputFile::open(const std::filesystem::path &path, Kinds kinds)
{
    // Looked at before opening: opening a device can already have effects, or wait.
    FileInfo info {};
    if (statPath(path, &info) != 0)
        return fail(errno);
    if (const auto kind = refusedKind(info.st_mode, kinds)) {
        m_error = FileError {FileAccess::Read, *kind, path, 0};
        return;
    }
    m_fd = openForReading(path);
    if (m_fd < 0)
        return fail(errno);
    if (statOpen(m_fd, &info) != 0)
        return fail(errno);
    if (const auto kind = refusedKind(info.st_mode, kinds)) {
        m_error = FileError {FileAccess::Read, *kind, path, 0};
        return;
    }
#ifndef _WIN32
    // Blocking from here on: a pipe gives the same bytes however slowly its writer runs.
    const int flags = ::fcntl(m_fd, F_GETFL);
    if (flags < 0 || ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return fail(errno);
#endif
}

InputFile::~InputFile()
{
    if (m_owned && m_fd >= 0)
        closeFile(m_fd);
}

std::size_t InputFile::read(std::span<char> buffer)
{
    if (m_error || m_fd < 0)
        return 0;
    for (;;) {
        const long long got = readSome(m_fd, buffer.data(), buffer.size());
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
// it is waited for instead of changed. Windows has no such descriptors.
bool InputFile::waitForBytes()
{
#ifdef _WIN32
    return false;
#else
    pollfd ready {m_fd, POLLIN, 0};
    while (::poll(&ready, 1, -1) < 0) {
        if (errno != EINTR) {
            fail(errno);
            return false;
        }
    }
    return true;
#endif
}

void InputFile::fail(int code)
{
    m_error = SystemFileError(FileAccess::Read, m_path, code);
}

} // namespace didirade
