// Findings in plain Japanese, one line each, pointing at the input's lines so that the user can
// find and fix them in a text editor.
#pragma once

#include "core/finding.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace didirade {

/// One line: "57行目: チーム3 野手5の「肩」が「b」です（S, A, B, C, D, E, - のいずれか）".
std::u16string FindingText(const Finding &finding);

/// The line of the input that the finding is about, when it is about one (a value, a row, a
/// header, a separator); 0 when it is about a block or the whole file.
std::int32_t FindingLine(const Finding &finding);

/// The text without the line it is about: "チーム3 野手5の「肩」が「b」です（…）".
std::u16string FindingMessage(const Finding &finding);

/// The lines joined by "\n", and a last line saying how many more there are when some were left
/// out.
std::u16string FormatFindings(const FindingList &findings);

/// The line that says how many more findings there are: "ほかに 15 件あります。".
std::u16string MoreFindingsText(std::size_t count);

} // namespace didirade
