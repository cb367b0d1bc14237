/*
 * Builds the known header lines of both layouts once each, in function-local statics, from labels
 * and counted runs of spaces. ClassifyHeader matches a trimmed line exactly against them. Each
 * layout's fielder header maps to Fielders and each pitcher header to Pitchers, and any other line
 * is None.
 */
#include "core/team_headers.h"

#include "text/concat.h"

namespace didirade::headers {
namespace {

// Counted runs of spaces read better than long literals whose spacing is the whole point.
std::u16string spaces(std::size_t count)
{
    return std::u16string(count, u' ');
}

} // namespace

const std::u16string &Separator()
{
    // 69 characters: the ";" and 68 hyphens.
    static const std::u16string line = Concat({u";", std::u16string(68, u'-')});
    return line;
}

const std::u16string &TeamLine00()
{
    static const std::u16string line
        = Concat({u"; チーム名", spaces(18), u"略称", spaces(9), u"記", spaces(4), u"球場"});
    return line;
}

const std::u16string &UniformLine00()
{
    static const std::u16string line
        = Concat({u"; UNIFORM", spaces(19), u"SYMBOL", spaces(7), u"BGM"});
    return line;
}

const std::u16string &Manager()
{
    static const std::u16string line
        = Concat({u"; 監督", spaces(13), u"タ 投 選 打 バ エ 盗 Ａ 抑"});
    // Shared by both layouts, so it has no 00 or Old variant.
    return line;
}

const std::u16string &Fielders00()
{
    static const std::u16string line
        = Concat({u"; 野手", spaces(13), u"席 タ C 1 2 3 S O 肩 走 眼 実 ス 巧 長 信 左 指数"});
    return line;
}

const std::u16string &FieldersOld()
{
    // This differs from Fielders00 only in two labels, 足 and 対 where the '00 header has 走 and 左.
    static const std::u16string line
        = Concat({u"; 野手", spaces(13), u"席 タ C 1 2 3 S O 肩 足 眼 実 ス 巧 長 信 対 指数"});
    return line;
}

const std::u16string &Pitchers00()
{
    static const std::u16string line
        = Concat({u"; 投手", spaces(13), u"投 タ 球速 切 制 安 質 術 ス", spaces(2), u"回 指数"});
    return line;
}

const std::u16string &PitchersOld()
{
    // This differs from Pitchers00 only in the labels 球 and 技 where the '00 header has 質 and 術.
    static const std::u16string line
        = Concat({u"; 投手", spaces(13), u"投 タ 球速 切 制 安 球 技 ス", spaces(2), u"回 指数"});
    return line;
}

const std::u16string &TeamLineOld()
{
    static const std::u16string line = Concat({u"; チーム名", spaces(18), u"略称", spaces(9), u"記",
        spaces(4), u"UNIFORM", spaces(4), u"BGM"});
    return line;
}

const std::u16string &StadiumOld()
{
    // In the older layout the stadium has a header line of its own, with no spacing after the
    // label.
    static const std::u16string line = u"; 球場";
    return line;
}

} // namespace didirade::headers

namespace didirade {

// The match is exact, so a single extra or missing space inside the line yields None. The
// separator is None too, since it is not compared here.
HeaderKind ClassifyHeader(std::u16string_view line)
{
    // Every header starts with ";": most lines are done with at the first character.
    if (line.empty() || line[0] != u';')
        return HeaderKind::None;
    // No two texts are equal, so the order of these tests affects only how many comparisons are
    // made.
    if (line == headers::TeamLine00())
        return HeaderKind::TeamLine00;
    if (line == headers::UniformLine00())
        return HeaderKind::UniformLine00;
    if (line == headers::Manager())
        return HeaderKind::Manager;
    if (line == headers::Fielders00() || line == headers::FieldersOld())
        return HeaderKind::Fielders;
    if (line == headers::Pitchers00() || line == headers::PitchersOld())
        return HeaderKind::Pitchers;
    if (line == headers::TeamLineOld())
        return HeaderKind::TeamLineOld;
    if (line == headers::StadiumOld())
        return HeaderKind::StadiumOld;
    return HeaderKind::None;
}

} // namespace didirade
