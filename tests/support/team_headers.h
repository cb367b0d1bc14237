// The header lines and record counts of both team text layouts, written out here by hand rather
// than taken from the engine's description, so that tests built on them can see its slips.
#pragma once

#include "text/concat.h"

#include <string>

namespace didirade {

/// Fielders and pitchers of a '00 team.
inline constexpr int kFielderCount = 16;
inline constexpr int kPitcherCount = 12;

} // namespace didirade

namespace didirade::headers {

// Counted runs of spaces read better than long literals whose spacing is the whole point.
inline std::u16string spaces(std::size_t count)
{
    return std::u16string(count, u' ');
}

/// ";" and 68 hyphens: opens every team block in both layouts.
inline std::u16string Separator()
{
    return Concat({u";", std::u16string(68, u'-')});
}

// '00 layout only.
inline std::u16string TeamLine00()
{
    return Concat({u"; チーム名", spaces(18), u"略称", spaces(9), u"記", spaces(4), u"球場"});
}

inline std::u16string UniformLine00()
{
    return Concat({u"; UNIFORM", spaces(19), u"SYMBOL", spaces(7), u"BGM"});
}

inline std::u16string Fielders00()
{
    return Concat({u"; 野手", spaces(13), u"席 タ C 1 2 3 S O 肩 走 眼 実 ス 巧 長 信 左 指数"});
}

inline std::u16string Pitchers00()
{
    return Concat({u"; 投手", spaces(13), u"投 タ 球速 切 制 安 質 術 ス", spaces(2), u"回 指数"});
}

// Older layout; the reader accepts its fielder and pitcher headers too.
inline std::u16string TeamLineOld()
{
    return Concat({u"; チーム名", spaces(18), u"略称", spaces(9), u"記", spaces(4), u"UNIFORM",
        spaces(4), u"BGM"});
}

inline std::u16string StadiumOld()
{
    return u"; 球場";
}

inline std::u16string FieldersOld()
{
    return Concat({u"; 野手", spaces(13), u"席 タ C 1 2 3 S O 肩 足 眼 実 ス 巧 長 信 対 指数"});
}

inline std::u16string PitchersOld()
{
    return Concat({u"; 投手", spaces(13), u"投 タ 球速 切 制 安 球 技 ス", spaces(2), u"回 指数"});
}

/// The same in both layouts.
inline std::u16string Manager()
{
    return Concat({u"; 監督", spaces(13), u"タ 投 選 打 バ エ 盗 Ａ 抑"});
}

} // namespace didirade::headers
