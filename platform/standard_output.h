// Writing a whole result to the program's standard output, for a converter used in a pipe.
#pragma once

#include "platform/file_error.h"

#include <optional>
#include <string_view>

namespace didirade {

/// Writes all of `bytes` to standard output, which is neither closed nor reopened, waiting for a
/// slow reader as long as it takes. Says why when not every byte got out (a closed pipe, a full
/// disk, no standard output at all), naming the path "-"; the reader may then have a part.
/// Closed pipes fail with EPIPE only where SIGPIPE is ignored; otherwise the signal ends the
/// program.
std::optional<FileError> WriteStandardOutput(std::string_view bytes);

} // namespace didirade
