// The converter's messages on a terminal, all on standard error: standard output is left for the
// converted file.
#pragma once

#include "core/conversion_effects.h"
#include "text/file_error.h"

#include <iosfwd>
#include <optional>

namespace didirade::cli {

class TerminalEffects : public ConversionEffects
{
public:
    /// With `quiet`, a message that only says all went well is not shown.
    TerminalEffects(std::ostream &err, bool quiet)
        : m_err(err)
        , m_quiet(quiet)
    { }

    /// The title and the text at once; the details wait for finish().
    void showMessage(const std::u16string &text, const std::u16string &title, int style,
        const std::u16string &details) override;
    /// The converter never starts an editor.
    void startEditor(const std::u16string &, const std::filesystem::path &) override { }

    /// Ends what the user reads: "didirade-convert: PATH: reason" when a file could not be read
    /// or written, which says it shortest, or else the message's details.
    void finish(const std::optional<FileError> &error);

private:
    std::ostream &m_err;
    bool m_quiet;
    std::u16string m_details;
};

/// The text for a terminal: UTF-8, with a newline for each carriage return.
std::string TerminalText(const std::u16string &text);

} // namespace didirade::cli
