// The converter's messages on a terminal: success on standard output, failures on standard error.
#pragma once

#include "core/conversion_effects.h"
#include "text/file_error.h"

#include <iosfwd>
#include <optional>

namespace didirade::cli {

class TerminalEffects : public ConversionEffects
{
public:
    TerminalEffects(std::ostream &out, std::ostream &err)
        : m_out(out)
        , m_err(err)
    { }

    /// The title and the text at once; the details wait for finish().
    void showMessage(const std::u16string &text, const std::u16string &title, int style,
        const std::u16string &details) override;
    /// The converter never starts an editor.
    void startEditor(const std::u16string &, const std::filesystem::path &) override { }

    /// Ends what the user reads: "didirade-convert: PATH: reason" on standard error when a file
    /// could not be read or written, which says it shortest, or else the message's details.
    void finish(const std::optional<FileError> &error);

private:
    std::ostream &m_out;
    std::ostream &m_err;
    std::ostream *m_detailsStream = nullptr;
    std::u16string m_details;
};

/// The text for a terminal: UTF-8, with a newline for each carriage return.
std::string TerminalText(const std::u16string &text);

} // namespace didirade::cli
