// Findings in plain Japanese, one line each, pointing at the input's lines so that the user can
// find and fix them in a text editor.
#pragma once

#include "core/finding.h"

#include <string>

namespace didirade {

/// One line: "57行目: チーム3 野手5の「肩」が「b」です（S, A, B, C, D, E, - のいずれか）".
std::u16string FindingText(const Finding &finding);

/// The lines joined by "\n", and a last line saying how many more there are when some were left
/// out.
std::u16string FormatFindings(const FindingList &findings);

} // namespace didirade
