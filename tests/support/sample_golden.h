// What converting the sample gives: the reviewed golden file sample-old.txt, and the lines the
// UNIFORM options change in it, written out here byte for byte.
#pragma once

#include "core/conversion_options.h"

#include <string>

namespace didirade::test {

/// The bytes that converting examples/sample-00.txt with `options` must write: sample-old.txt
/// with the lines the options change put in. Empty when the table of changed lines does not fit
/// the golden file (a line out of order, past its end, or the same as the line it replaces), so
/// that no comparison with it can pass.
std::string ExpectedSampleConversion(const ConversionOptions &options);

} // namespace didirade::test
