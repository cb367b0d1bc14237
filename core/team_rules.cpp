#include "core/team_rules.h"

#include "text/trim.h"

#include <array>

namespace didirade {
namespace {

bool isTeamComplete(const TeamData &team)
{
    bool valid = true;
    for (const auto &value : team.Manager.Values)
        valid = IsFilled(value) && valid;
    for (const auto &fielder : team.Fielders) {
        for (std::size_t i = 0; i < fielder.Values.size(); ++i)
            valid = (IsFielderGradeColumn(i) ? IsGrade(fielder.Values[i])
                                             : IsFilled(fielder.Values[i]))
                && valid;
    }
    for (const auto &pitcher : team.Pitchers) {
        for (std::size_t i = 0; i < pitcher.Values.size(); ++i)
            valid = (IsPitcherGradeColumn(i) ? IsGrade(pitcher.Values[i])
                                             : IsFilled(pitcher.Values[i]))
                && valid;
    }
    for (const auto *value : {&team.TeamName, &team.ShortName, &team.Mark, &team.Uniform[0],
             &team.Uniform[1], &team.Bgm, &team.Stadium})
        valid = IsFilled(*value) && valid;
    return valid;
}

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
    for (const auto &team : table.Teams) {
        allValid = isTeamComplete(team) && allValid;
        if (IsFilled(team.Symbol))
            ++symbolCount;
    }
    if (!allValid || table.OverlongLine != 0)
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
