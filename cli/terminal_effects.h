// The converter's messages on a terminal: success on standard output, failures on standard error.
#pragma once

#include "core/conversion_effects.h"

#include <iosfwd>

namespace didirade::cli {

class TerminalEffects : public ConversionEffects
{
public:
    TerminalEffects(std::ostream &out, std::ostream &err)
        : m_out(out)
        , m_err(err)
    { }

    void showMessage(const std::u16string &text, const std::u16string &title, int style,
        const std::u16string &details) override;
    /// The converter never starts an editor.
    void startEditor(const std::u16string &, const std::filesystem::path &) override { }

private:
    std::ostream &m_out;
    std::ostream &m_err;
};

/// The text for a terminal: UTF-8, with a newline for each carriage return.
std::string TerminalText(const std::u16string &text);

} // namespace didirade::cli
