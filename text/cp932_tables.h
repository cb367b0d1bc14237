// The code page 932 tables, compiled in from scripts/make-cp932-tables' output.
#pragma once

#include <array>
#include <cstdint>

namespace didirade::cp932::detail {

/// The character of each byte standing alone; 0 for a lead byte.
extern const std::array<char16_t, 0x100> kSingleByteChars;

/// The character of each double-byte code, indexed by the code minus 0x8000; kUndefinedChar
/// where code page 932 defines none.
extern const std::array<char16_t, 0x8000> kDoubleByteChars;

/// For each UTF-16 unit: its single byte (< 0x100) or double-byte code (>= 0x8100), 0x3F ("?")
/// where it has no form.
extern const std::array<std::uint16_t, 0x10000> kEncodedUnits;

} // namespace didirade::cp932::detail
