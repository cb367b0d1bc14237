// The comment header lines of both team text layouts, spelled out once for reader and writer.
#pragma once

#include <string>
#include <string_view>

namespace didirade {

/// The sections of a '00 team block, in the order of the file; each opens with its header line.
enum class SectionId {
    TeamLine,
    UniformLine,
    Manager,
    Fielders,
    Pitchers,
};

/// The comment header lines the reader knows, of both layouts.
enum class HeaderKind {
    None, ///< not a header
    TeamLine00,
    UniformLine00,
    Manager,
    Fielders, ///< either layout's
    Pitchers, ///< either layout's
    TeamLineOld,
    StadiumOld,
};

/// Which header a line is, once its blanks at both ends are trimmed.
HeaderKind ClassifyHeader(std::u16string_view trimmedLine);

/// Written in Japanese, so its bytes tell code page 932 from UTF-8 (the separator and the UNIFORM
/// header are plain ASCII).
constexpr bool IsJapaneseHeader(HeaderKind kind)
{
    return kind != HeaderKind::None && kind != HeaderKind::UniformLine00;
}

} // namespace didirade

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
