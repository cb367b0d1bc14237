// The comment header lines of both team text layouts, spelled out once for reader and writer.
#pragma once

#include <string>
#include <string_view>

namespace didirade::headers {

/// ";" and 68 hyphens: opens every team block in both layouts.
const std::u16string &Separator();

// '00 layout only.
const std::u16string &TeamLine00();
const std::u16string &UniformLine00();
const std::u16string &Fielders00();
const std::u16string &Pitchers00();

// Older layout; the reader accepts its fielder and pitcher headers too.
const std::u16string &TeamLineOld();
const std::u16string &StadiumOld();
const std::u16string &FieldersOld();
const std::u16string &PitchersOld();

/// The same in both layouts.
const std::u16string &Manager();

} // namespace didirade::headers
