/*
 * Checks column values and rewrites every team's two UNIFORM entries in place, by suffix and by
 * length.
 */
#include "core/team_rules.h"

#include "text/trim.h"

namespace didirade {
namespace {

void replaceSuffix(std::u16string &entry, std::u16string_view suffix, char16_t replacement)
{
    // Tests the last two characters only when there are two: "ab_h" becomes "ab1", and "_h" alone
    // becomes "1".
    if (entry.size() >= 2 && std::u16string_view(entry).substr(entry.size() - 2) == suffix)
        entry.replace(entry.size() - 2, 2, 1, replacement);
}

} // namespace

bool IsFilled(std::u16string_view text)
{
    return !TrimBlankView(text).empty();
}

void ConvertUniformSuffixes(TeamTable &table)
{
    for (auto &team : table.Teams) {
        replaceSuffix(team.Uniform[0], u"_h", u'1');
        replaceSuffix(team.Uniform[1], u"_v", u'2');
    }
}

void CutUniformEntries(TeamTable &table)
{
    for (auto &team : table.Teams) {
        for (auto &entry : team.Uniform) {
            // "home1" keeps "hom"; entries of three characters or fewer are untouched.
            if (entry.size() > 3)
                entry.resize(3);
        }
    }
}

} // namespace didirade
