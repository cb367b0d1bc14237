#include "cli/terminal_effects.h"

#include "text/utf8.h"

#include <algorithm>
#include <ostream>

namespace didirade::cli {

std::string TerminalText(const std::u16string &text)
{
    std::string utf8 = ToUtf8(text);
    std::replace(utf8.begin(), utf8.end(), '\r', '\n');
    return utf8;
}

void TerminalEffects::showMessage(const std::u16string &text, const std::u16string &title,
    int style, const std::u16string &details)
{
    std::ostream &stream = style == kStyleInformation ? m_out : m_err;
    stream << TerminalText(title) << '\n' << TerminalText(text) << '\n';
    if (!details.empty())
        stream << '\n' << TerminalText(details) << '\n';
    stream.flush();
}

} // namespace didirade::cli
