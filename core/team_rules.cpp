#include "core/team_rules.h"

#include "core/team_columns.h"
#include "text/trim.h"

namespace didirade {
namespace {

void replaceSuffix(std::u16string &entry, std::u16string_view suffix, char16_t replacement)
{
    if (entry.size() >= 2 && std::u16string_view(entry).substr(entry.size() - 2) == suffix)
        entry.replace(entry.size() - 2, 2, 1, replacement);
}

} // namespace

bool IsFilled(std::u16string_view text)
{
    return !TrimBlankView(text).empty();
}

bool IsGrade(std::u16string_view text)
{
    return text.size() == 1
        && std::u16string_view(u"SABCDE-").find(text[0]) != std::u16string_view::npos;
}

TeamCheckResult CheckTeamTable(const TeamTable &table)
{
    bool allValid = true;
    int symbolCount = 0;
    for (int n = 1; n <= kTeamCount; ++n) {
        ForEachValue(
            table.team(n), n, [&](const ValueRef &, const std::u16string &value, ColumnRule rule) {
                allValid = Passes(rule, value) && allValid;
                if (rule == ColumnRule::Counted && IsFilled(value))
                    ++symbolCount;
            });
    }
    if (!allValid || table.Notes.OverlongLine != 0)
        return CheckInvalid;
    if (symbolCount == kTeamCount)
        return CheckValid;
    return symbolCount == 0 ? CheckNoSymbol : CheckInvalid;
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
            if (entry.size() > 3)
                entry.resize(3);
        }
    }
}

} // namespace didirade
