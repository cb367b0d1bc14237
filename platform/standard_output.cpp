#include "platform/standard_output.h"

#include "platform/file_system_error.h"

#include <algorithm>
#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace didirade {
namespace {

#ifdef _WIN32
constexpr int kStandardOutput = 1;
long long writeSome(std::string_view bytes)
{
    return ::_write(kStandardOutput, bytes.data(),
        static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 30)));
}
#else
constexpr int kStandardOutput = STDOUT_FILENO;
long long writeSome(std::string_view bytes)
{
    return ::write(kStandardOutput, bytes.data(), bytes.size());
}
#endif

} // namespace

std::optional<FileError> WriteStandardOutput(std::string_view bytes)
{
    const std::filesystem::path name = "-";
#ifdef _WIN32
    // The bytes already end their lines with CR LF; text mode would add a CR to each.
    ::_setmode(kStandardOutput, _O_BINARY);
#endif
    while (!bytes.empty()) {
        const long long written = writeSome(bytes);
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written == 0)
            return FileError {FileAccess::Write, FileFault::Other, name, 0};
        if (errno == EINTR)
            continue;
#ifndef _WIN32
        // Whoever started us may have left standard output non-blocking; its flags are theirs.
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            pollfd ready {kStandardOutput, POLLOUT, 0};
            if (::poll(&ready, 1, -1) < 0 && errno != EINTR)
                return SystemFileError(FileAccess::Write, name, errno);
            continue;
        }
#endif
        return SystemFileError(FileAccess::Write, name, errno);
    }
    return std::nullopt;
}

} // namespace didirade
