// Text for the person at the terminal, on standard error or standard output: UTF-8 bytes where
// they go to a file or a pipe, and on a Windows console the same text as UTF-16, which the
// console shows whatever its code page.
#pragma once

#include <iosfwd>

namespace didirade {

/// Streams of UTF-8 text. Each output operation reaches the system before the next one starts.
std::ostream &ConsoleError();
std::ostream &ConsoleOutput();

} // namespace didirade
