/*
 * Finds what keeps a team table from converting and turns that into the check's verdict.
 * ForEachTableProblem reports an overlong line first. It then goes from team 1 to kTeamCount,
 * section by section in TeamSections order and record by record, and hands each record to
 * ForEachRecordProblem. CheckTeamTable runs the same walk with a counting callback, so its verdict
 * always matches the findings listed.
 */
#include "core/team_check.h"

#include "core/line_reader.h"
#include "core/team_rules.h"
#include "text/utf8.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace didirade {
namespace {

// The characters of a value that code page 932 cannot hold, which nothing may write as "?", or
// whose bytes would not read back as them (U+0080, a lead byte alone); each once, in order.
std::vector<std::u16string_view> unwritableCharacters(std::u16string_view value)
{
    std::vector<std::u16string_view> found;
    // Most values read back whole, so this returns before the set and the loop are ever built.
    if (std::all_of(value.begin(), value.end(), [](char16_t c) { return detail::ReadsBack(c); }))
        return found;
    // Keyed by code point, so a character that repeats in the value is reported only at its first
    // place.
    std::unordered_set<char32_t> seen;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A high surrogate counts as a pair only when a low surrogate follows it directly; a lone
        // surrogate is taken as one unit.
        const bool pair
            = IsHighSurrogate(value[i]) && i + 1 < value.size() && IsLowSurrogate(value[i + 1]);
        const std::u16string_view c = value.substr(i, pair ? 2 : 1);
        i += c.size() - 1;
        // ReadsBack is asked only about single units, so every surrogate pair reaches the report.
        if (!pair && detail::ReadsBack(c[0]))
            continue;
        if (seen.insert(pair ? CombineSurrogates(c[0], c[1]) : c[0]).second)
            found.push_back(c);
    }
    return found;
}

} // namespace

void ForEachRecordProblem(const TeamTable &table, int n, const Section &section, int record,
    const std::function<void(Finding &&)> &found)
{
    const TeamData &team = table.team(n);
    const bool characters = table.Notes.Encoding != TextEncoding::Cp932;
    ForEachRecordValue(team, section, record, [&](std::size_t column, const std::u16string &value) {
        const ColumnRule rule = section.columns[column].rule;
        const bool kept = Keeps(rule, value);
        // A blank Counted value breaks no rule; it is reported as SymbolMissing for the team
        // instead.
        const bool counted = rule == ColumnRule::Counted && !IsFilled(value);
        if (kept && !counted && !characters)
            return;
        // The fields each finding of this value shares; team n's origin is at Origins[n - 1].
        const Finding at {
            .line = LineOf(table.Origins[static_cast<std::size_t>(n - 1)], section.id, record),
            .team = n,
            .section = section.id,
            .record = record,
            .column = column};
        if (!kept) {
            Finding problem = at;
            // A filled Grade value that is not a grade keeps its text for the message; a blank
            // Filled or Grade value is ValueMissing.
            problem.kind = rule == ColumnRule::Grade && IsFilled(value) ? FindingKind::ValueNotGrade
                                                                        : FindingKind::ValueMissing;
            if (problem.kind == FindingKind::ValueNotGrade)
                problem.value = value;
            found(std::move(problem));
        }
        // Carries the team but no line or column, since it stands for the team and not for a place
        // in the file.
        if (counted)
            found({.kind = FindingKind::SymbolMissing, .team = n, .teams = {n}});
        if (!characters)
            return;
        for (const std::u16string_view c : unwritableCharacters(value)) {
            Finding problem = at;
            problem.kind = FindingKind::CharacterUnwritable;
            problem.value = c;
            problem.encoding = table.Notes.Encoding;
            found(std::move(problem));
        }
    });
}

void ForEachTableProblem(const TeamTable &table, const std::function<void(Finding &&)> &found)
{
    // Reported before any team, and the walk still goes on over what was read before the stop.
    if (table.Notes.OverlongLine != 0)
        found({.kind = FindingKind::OverlongLine, .line = table.Notes.OverlongLine});
    for (int n = 1; n <= kTeamCount; ++n) {
        for (const Section &section : TeamSections()) {
            for (int record = 1; record <= section.records; ++record)
                ForEachRecordProblem(table, n, section, record, found);
        }
    }
}

TeamCheckResult CheckTeamTable(const TeamTable &table)
{
    bool rulesKept = true;
    int withoutSymbol = 0;
    // CharacterUnwritable is left out of the verdict and SymbolMissing is only counted; any other
    // finding, OverlongLine among them, makes the table invalid.
    ForEachTableProblem(table, [&](Finding &&problem) {
        if (problem.kind == FindingKind::SymbolMissing)
            ++withoutSymbol;
        else if (problem.kind != FindingKind::CharacterUnwritable)
            rulesKept = false;
    });
    if (!rulesKept)
        return CheckInvalid;
    if (withoutSymbol == 0)
        return CheckValid;
    // If every team lacks SYMBOL, the result is CheckNoSymbol; if only some do, for example 5 of
    // 12, the table is invalid.
    return withoutSymbol == kTeamCount ? CheckNoSymbol : CheckInvalid;
}

} // namespace didirade
