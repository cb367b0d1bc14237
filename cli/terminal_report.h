// What a conversion came to, in lines for a terminal, all on standard error: standard output is
// left for the converted file.
#pragma once

#include "core/conversion_result.h"

#include <iosfwd>

namespace didirade::cli {

struct ReportStyle
{
    bool checkOnly = false; ///< --check: a valid input is told as such, not as converted
    bool quiet = false; ///< the message that only says all went well is left out
};

/// The message of the outcome, then what explains it: "didirade-convert: PATH: reason" first
/// when the input could not be read, last when the output could not be written, or else the
/// input's problems after an empty line.
void PrintResult(std::ostream &err, const ConversionResult &result, ReportStyle style);

} // namespace didirade::cli
