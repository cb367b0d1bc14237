// One whole conversion: read, check, apply the UNIFORM rules, write, tell the user.
#pragma once

#include "core/conversion_effects.h"
#include "core/team_table.h"
#include "settings/option_settings.h"
#include "text/file_error.h"

#include <filesystem>
#include <optional>
#include <utility>

namespace didirade {

enum class ConversionOutcome {
    Done,
    OutputFailed,
    InvalidInput,
};

/// The title and text of the message that refuses an input file.
const std::u16string &FailedTitle();
std::u16string InvalidInputText();

/// Where a conversion reads or writes: a file, or the program's standard input or output, which
/// messages name "-". A path converts to a file endpoint implicitly, so that the window names its
/// files as they are; only the command line means the standard streams.
class Endpoint
{
public:
    Endpoint() = default;
    Endpoint(std::filesystem::path path)
        : m_path(std::move(path))
    { }

    /// Standard input when read from, standard output when written to.
    static Endpoint StandardStream();

    bool isStandardStream() const { return m_standardStream; }
    /// The file's path, or "-".
    const std::filesystem::path &path() const { return m_path; }

    bool operator==(const Endpoint &) const = default;

private:
    std::filesystem::path m_path;
    bool m_standardStream = false;
};

/// Reads the '00 team file at `input` into `table`, which the caller has emptied; ReadTeamText
/// says the rest.
std::optional<FileError> ReadTeamInput(const Endpoint &input, TeamTable &table);

struct ConversionResult
{
    ConversionOutcome outcome = ConversionOutcome::Done;
    /// Why the input could not be read or the output not written, when that is what ended it.
    std::optional<FileError> error;
};

/// Converts the '00 team file at `input` into the older layout at `output`. The table is emptied
/// first and keeps what this run left in it. Exactly one message is shown, its details saying
/// what is wrong with the input or why a file could not be read or written; after a success the
/// editor is started on an output file when ExeTextEditor is on. An input that cannot be read is
/// refused as invalid; running out of memory, which is no fault of the file, fails the output.
/// Standard output gets the whole result in one go after the check, or nothing when the input is
/// refused.
ConversionResult ConvertTeamText(const Endpoint &input, const Endpoint &output,
    const OptionSettings &options, TeamTable &table, ConversionEffects &effects);

} // namespace didirade
