/*
 * Writes the conversion's messages to a stream as UTF-8. showMessage prints the title and text at
 * once and keeps the details. finish then prints either the file error or those kept details, and
 * clears them.
 */
#include "cli/terminal_effects.h"

#include "core/file_error_text.h"
#include "text/utf8.h"

#include <algorithm>
#include <ostream>

namespace didirade::cli {

std::string TerminalText(const std::u16string &text)
{
    std::string utf8 = ToUtf8(text);
    // Each carriage return becomes a newline, so "a\r\nb" becomes "a\n\nb".
    std::replace(utf8.begin(), utf8.end(), '\r', '\n');
    return utf8;
}

void TerminalEffects::showMessage(const std::u16string &text, const std::u16string &title,
    int style, const std::u16string &details)
{
    // Quiet drops only information messages, and the details kept earlier stay as they were.
    if (m_quiet && style == kStyleInformation)
        return;
    m_err << TerminalText(title) << '\n' << TerminalText(text) << '\n';
    m_err.flush();
    m_details = details;
}

void TerminalEffects::finish(const std::optional<FileError> &error)
{
    if (error) {
        // The path as the system has it, so that it can be pasted back into a command.
        m_err << "didirade-convert: " << PathUtf8(error->path) << ": "
              << TerminalText(FileErrorReason(*error)) << '\n';
        m_err.flush();
    } else if (!m_details.empty()) {
        m_err << '\n' << TerminalText(m_details) << '\n';
        m_err.flush();
    }
    m_details.clear();
}

} // namespace didirade::cli
