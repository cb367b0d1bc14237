// How GoogleTest shows a Finding, alone or in a list, when a check fails: every field, by name.
#pragma once

#include "core/finding.h"

#include <gtest/gtest.h>

#include <ostream>

namespace didirade {

inline void PrintTo(const Finding &f, std::ostream *out)
{
    *out << "{kind " << static_cast<int>(f.kind) << ", line " << f.line << ", team " << f.team
         << ", section " << static_cast<int>(f.section) << ", record " << f.record << ", column "
         << f.column << ", value " << ::testing::PrintToString(f.value) << ", teams "
         << ::testing::PrintToString(f.teams) << ", count " << f.count << ", header "
         << static_cast<int>(f.header) << ", encoding " << static_cast<int>(f.encoding)
         << ", file kind " << static_cast<int>(f.fileKind) << ", slip " << static_cast<int>(f.slip)
         << ", expected " << ::testing::PrintToString(f.expected) << ", expected count "
         << f.expectedCount << "}";
}

} // namespace didirade
