#include "core/problem_report.h"

#include "core/line_reader.h"
#include "core/team_columns.h"
#include "core/team_rules.h"
#include "core/team_writer.h"
#include "text/cp932.h"
#include "text/utf8.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace didirade {
namespace {

bool isNul(std::u16string_view value)
{
    return value == std::u16string_view(u"\0", 1);
}

// Nothing that a data line could have put there: no line was found for the record.
bool isUnread(const Section &section, const RecordValues &values)
{
    for (std::size_t i = 0; i < section.readColumns; ++i) {
        const std::u16string &value = *values[i];
        if (IsFilled(value) && !(i == 0 && section.firstColumnIsFirstToken && isNul(value)))
            return false;
    }
    return true;
}

bool isTeamEmpty(const TeamData &team)
{
    bool empty = true;
    ForEachText(team, [&](const std::u16string &text) { empty = empty && !IsFilled(text); });
    return empty;
}

bool hasUnwritable(std::u16string_view value)
{
    return std::any_of(
        value.begin(), value.end(), [](char16_t c) { return !detail::ReadsBack(c); });
}

// Calls found(character) for each character of the value that code page 932 cannot hold, once
// each however often it stands there.
template<typename Found>
void forEachUnwritable(std::u16string_view value, Found found)
{
    if (!hasUnwritable(value))
        return;
    std::unordered_set<char32_t> seen;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const bool pair
            = IsHighSurrogate(value[i]) && i + 1 < value.size() && IsLowSurrogate(value[i + 1]);
        const std::u16string_view c = value.substr(i, pair ? 2 : 1);
        i += c.size() - 1;
        if (!pair && detail::ReadsBack(c[0]))
            continue;
        if (seen.insert(pair ? CombineSurrogates(c[0], c[1]) : c[0]).second)
            found(c);
    }
}

// A record that came from a line the section should not have taken, or from those after it in
// the same reading: the taken line says why.
bool isTaken(const ReadingNotes &notes, int n, SectionId section, std::int32_t line)
{
    if (line == 0)
        return false;
    return std::any_of(notes.TakenLines.begin(), notes.TakenLines.end(), [&](const TakenLine &t) {
        return t.Team == n && t.Section == section && line >= t.Line && line <= t.LastLine;
    });
}

bool opensSomething(const TakenLine &taken)
{
    return taken.Separator || taken.Header != HeaderKind::None;
}

// The problems of one team, section by section.
class TeamProblems
{
public:
    TeamProblems(FindingList &out, const TeamTable &table, int n)
        : m_out(out)
        , m_notes(table.Notes)
        , m_team(table.team(n))
        , m_origin(table.Origins[static_cast<std::size_t>(n - 1)])
        , m_n(n)
        , m_checkCharacters(table.Notes.Encoding != TextEncoding::Cp932)
    { }

    void list()
    {
        for (const Section &section : TeamSections())
            listSection(section);
    }

private:
    void listSection(const Section &section)
    {
        // The cause first: what it made of the records comes after, if at all.
        int cutShortAt = 0;
        for (const TakenLine &taken : m_notes.TakenLines) {
            if (taken.Team != m_n || taken.Section != section.id)
                continue;
            m_out.add(TakenLineFinding(taken));
            if (cutShortAt == 0 && opensSomething(taken))
                cutShortAt = taken.Record;
        }
        int missing = 0;
        for (int k = 1; k <= section.records; ++k) {
            const std::int32_t line = OriginLine(m_origin, section.id, k);
            if (isTaken(m_notes, m_n, section.id, line))
                continue;
            const RecordValues values = RecordOf(m_team, section.id, k);
            if (isUnread(section, values)) {
                if (line != 0)
                    m_out.add({.kind = FindingKind::RecordEmpty,
                        .line = line,
                        .team = m_n,
                        .section = section.id,
                        .record = k});
                // The end of the file taken as data has no line either; once a separator or a
                // header was taken, the shortfall is told already.
                else if (cutShortAt == 0 || k < cutShortAt)
                    ++missing;
                continue;
            }
            listValues(section, k, line, values);
        }
        if (missing > 0)
            m_out.add({.kind = FindingKind::SectionMissing,
                .line = m_origin.SeparatorLine,
                .team = m_n,
                .section = section.id,
                .count = section.records - missing});
    }

    void listValues(const Section &section, int k, std::int32_t line, const RecordValues &values)
    {
        for (std::size_t i = 0; i < section.columns.size(); ++i) {
            const std::u16string &value = *values[i];
            const Finding at {
                .line = line, .team = m_n, .section = section.id, .record = k, .column = i};
            const ColumnRule rule = section.columns[i].rule;
            if (!Passes(rule, value)) {
                Finding problem = at;
                if (rule == ColumnRule::Grade && IsFilled(value)) {
                    problem.kind = FindingKind::ValueNotGrade;
                    problem.value = value;
                } else {
                    problem.kind = FindingKind::ValueMissing;
                }
                m_out.add(std::move(problem));
            }
            if (m_checkCharacters) {
                forEachUnwritable(value, [&](std::u16string_view c) {
                    Finding problem = at;
                    problem.kind = FindingKind::CharacterUnwritable;
                    problem.value = c;
                    problem.encoding = m_notes.Encoding;
                    m_out.add(std::move(problem));
                });
            }
        }
    }

    FindingList &m_out;
    const ReadingNotes &m_notes;
    const TeamData &m_team;
    const TeamOrigin &m_origin;
    int m_n;
    bool m_checkCharacters;
};

// A team without its UNIFORM line, or whose UNIFORM line is a line it should not have taken, is
// reported for that line already.
bool lacksSymbol(const TeamTable &table, int n)
{
    const TeamData &team = table.team(n);
    const std::int32_t line = table.Origins[static_cast<std::size_t>(n - 1)].UniformLine;
    return !IsFilled(team.Symbol)
        && !isUnread(SectionOf(SectionId::UniformLine), RecordOf(team, SectionId::UniformLine, 1))
        && !isTaken(table.Notes, n, SectionId::UniformLine, line);
}

} // namespace

Finding TakenLineFinding(const TakenLine &taken)
{
    const bool comment = taken.Header == HeaderKind::None && !taken.Separator;
    return {.kind = comment ? FindingKind::CommentTaken : FindingKind::SectionShort,
        .line = taken.Line,
        .team = taken.Team,
        .section = taken.Section,
        .record = taken.Record,
        .count = taken.Record - 1,
        .header = taken.Header};
}

bool HasUnwritableCharacter(const TeamTable &table)
{
    if (table.Notes.Encoding == TextEncoding::Cp932)
        return false;
    bool any = false;
    for (const TeamData &team : table.Teams)
        ForEachText(team, [&](const std::u16string &text) { any = any || hasUnwritable(text); });
    return any;
}

FindingList ListTeamProblems(const TeamTable &table)
{
    FindingList out;
    if (CheckTeamTable(table) == CheckValid && !HasUnwritableCharacter(table))
        return out;
    const ReadingNotes &notes = table.Notes;
    // The reading stopped there, so what the teams lack says nothing about the file.
    if (notes.OverlongLine != 0) {
        out.add({.kind = FindingKind::OverlongLine, .line = notes.OverlongLine});
        return out;
    }
    // Its teams would all look broken, for a reason the user can fix in one step.
    if (notes.OlderHeaderLine != 0 && !notes.TeamHeader00Seen) {
        out.add({.kind = FindingKind::OlderLayout,
            .line = notes.OlderHeaderLine,
            .header = notes.OlderHeader});
        return out;
    }
    if (notes.Encoding != TextEncoding::Cp932)
        out.add({.kind = FindingKind::Encoding, .encoding = notes.Encoding});

    std::vector<int> missingBlocks;
    std::vector<int> withoutSymbol;
    bool anySymbol = false;
    for (int n = 1; n <= kTeamCount; ++n) {
        const TeamData &team = table.team(n);
        anySymbol = anySymbol || IsFilled(team.Symbol);
        if (isTeamEmpty(team)) {
            if (table.Origins[static_cast<std::size_t>(n - 1)].SeparatorLine == 0)
                missingBlocks.push_back(n);
        } else if (lacksSymbol(table, n)) {
            withoutSymbol.push_back(n);
        }
    }
    // First, as it concerns the whole file and is easily lost below a long list.
    if (!withoutSymbol.empty())
        out.add({.kind = FindingKind::SymbolMissing,
            .teams = anySymbol ? withoutSymbol : std::vector<int>()});

    for (int n = 1; n <= kTeamCount; ++n) {
        const std::int32_t separator = table.Origins[static_cast<std::size_t>(n - 1)].SeparatorLine;
        if (!isTeamEmpty(table.team(n)))
            TeamProblems(out, table, n).list();
        else if (separator > 0)
            out.add({.kind = FindingKind::BlockEmpty, .line = separator, .team = n});
        else if (n == missingBlocks.front())
            out.add({.kind = FindingKind::BlocksMissing, .teams = missingBlocks});
    }
    return out;
}

FindingList ListOverwideValues(const TeamTable &table)
{
    FindingList out;
    for (const ValueRef &ref : FindOverwideValues(table)) {
        const TeamData &team = table.team(ref.team);
        out.add({.kind = FindingKind::ValueTooWide,
            .line = OriginLine(
                table.Origins[static_cast<std::size_t>(ref.team - 1)], ref.section, ref.record),
            .team = ref.team,
            .section = ref.section,
            .record = ref.record,
            .column = ref.column,
            .count = cp932::encodedLength(ValueAt(team, ref.section, ref.record, ref.column))});
    }
    return out;
}

} // namespace didirade
