#include "platform/standard_output.h"

#include "platform/file_system_error.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace didirade {

std::optional<FileError> WriteStandardOutput(std::string_view bytes)
{
    const std::filesystem::path name = "-";
    while (!bytes.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written == 0)
            return FileError {FileAccess::Write, FileFault::Other, name, 0};
        if (errno == EINTR)
            continue;
        // Whoever started us may have left standard output non-blocking; its flags are theirs.
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            pollfd ready {STDOUT_FILENO, POLLOUT, 0};
            if (::poll(&ready, 1, -1) < 0 && errno != EINTR)
                return SystemFileError(FileAccess::Write, name, errno);
            continue;
        }
        return SystemFileError(FileAccess::Write, name, errno);
    }
    return std::nullopt;
}

} // namespace didirade
