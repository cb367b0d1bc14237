// What a conversion came to, in lines for a terminal, all on standard error: standard output is
// left for the converted file.
#pragma once

#include "core/conversion_result.h"
#include "core/endpoint.h"

#include <iosfwd>

namespace didirade::cli {

struct ReportStyle
{
    bool checkOnly = false; ///< --check: a valid input is told as such, not as converted
    bool quiet = false; ///< the message that only says all went well is left out
};

/// What came of a conversion or a check. A refused input's problems come first, as compilers
/// print them: "INPUT:57: text" for a line of the input, "didirade-convert: INPUT: text" for a
/// block or the whole file (or the reason the input could not be read); then how it was read
/// (its encoding), in the same form; then one line of the verdict, "didirade-convert: INPUT: "
/// and the message's own sentence. A conversion that went through prints the message, unless
/// `quiet`, and its notices in the same form; a valid check its one line. A failed output ends
/// with "didirade-convert: PATH: reason", or with the values too long for the older layout at
/// their input lines, "didirade-convert: INPUT: 12行目: …"; a check that ran out of memory says
/// only why.
void PrintResult(
    std::ostream &err, const ConversionResult &result, const Endpoint &input, ReportStyle style);

} // namespace didirade::cli
