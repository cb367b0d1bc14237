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

/// The message of the outcome, then what explains it. "didirade-convert: PATH: reason" comes
/// first when the input could not be read, last when the output could not be written, and a
/// value too long for the older layout ends it as "didirade-convert: INPUT: 12行目: …". A
/// refused input's problems and a conversion's notices follow the message after an empty line;
/// the notices are printed with `quiet` too, without the message. A check tells a valid file
/// that the older layout cannot hold as such, not as an invalid one, and a check that ran out of
/// memory by its reason alone.
void PrintResult(
    std::ostream &err, const ConversionResult &result, const Endpoint &input, ReportStyle style);

} // namespace didirade::cli
