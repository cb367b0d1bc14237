#include "core/problem_report.h"

#include "core/near_miss.h"
#include "core/team_check.h"
#include "core/team_rules.h"
#include "text/token.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace didirade {
namespace {

bool isNul(std::u16string_view value)
{
    return value == std::u16string_view(u"\0", 1);
}

// Nothing that a data line could have put there: no line was found for the record. The end of
// the file, read as a data line, leaves a NUL in the line's first token.
bool isUnread(const TeamData &team, const Section &section, int record)
{
    for (std::size_t i = 0; i < section.columns.size(); ++i) {
        const std::size_t token = section.columns[i].token;
        if (token == 0)
            continue; // set by the reader, whatever the line held
        const std::u16string &value = FieldOf(team, section.id, record, i);
        if (IsFilled(value) && !(token == 1 && isNul(value)))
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

// Whether every value of the data line would keep its column's rule if the section's name took
// the `extra` values after its own, as one name with the blanks between them.
bool nameTakesTheRest(const Section &section, std::u16string_view line, std::size_t extra)
{
    std::array<std::u16string_view, kMaxLineValues + 3> found;
    const std::size_t count = SplitTokens(line, std::span(found).first(section.lineValues + extra));
    const auto name = std::find_if(
        section.columns.begin(), section.columns.end(), [](const Column &c) { return c.name; });
    if (name == section.columns.end() || count != section.lineValues + extra)
        return false;
    std::vector<std::u16string_view> tokens(
        found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count));
    const std::size_t first = name->token - 1;
    const std::u16string_view &last = tokens[first + extra];
    tokens[first] = std::u16string_view(tokens[first].data(),
        static_cast<std::size_t>(last.data() + last.size() - tokens[first].data()));
    tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(first + 1),
        tokens.begin() + static_cast<std::ptrdiff_t>(first + 1 + extra));
    return std::all_of(section.columns.begin(), section.columns.end(), [&](const Column &c) {
        return c.token == 0
            || Keeps(
                c.rule, c.token <= tokens.size() ? tokens[c.token - 1] : std::u16string_view());
    });
}

// Where blocks are missing or empty, the lines that nearly are a separator, where one should
// stand: in a block that holds a section's header twice (two teams run together), before the
// first separator if a team's header stands there, and, when `afterTheLast` (blocks are missing
// and the file did not end early) and no such block explains them, after the last separator
// read. A text that stands also in the other blocks is decoration; of the rest, each block names
// the one nearest the separator.
std::vector<Finding> separatorNearMisses(const TeamTable &table, bool afterTheLast)
{
    std::size_t read = 0;
    for (std::size_t n = 1; n <= static_cast<std::size_t>(kTeamCount); ++n)
        read = table.Origins[n - 1].SeparatorLine != 0 ? n : read;
    const auto &blocks = table.Notes.Blocks;
    const bool runTogether = std::any_of(blocks.begin(), blocks.begin() + read + 1,
        [](const BlockNotes &block) { return block.HeaderTwice; });
    const auto searched = [&](std::size_t b) {
        return blocks[b].HeaderTwice || (b == read && afterTheLast && !runTogether);
    };
    std::vector<std::size_t> decoration;
    for (std::size_t b = 0; b <= read; ++b) {
        if (!searched(b)) {
            for (const SeparatorLike &like : blocks[b].SeparatorLikes)
                decoration.push_back(like.TextHash);
        }
    }
    std::vector<Finding> found;
    for (std::size_t b = 0; b <= read; ++b) {
        if (!searched(b))
            continue;
        const Finding *nearest = nullptr;
        for (const SeparatorLike &like : blocks[b].SeparatorLikes) {
            if (std::find(decoration.begin(), decoration.end(), like.TextHash) != decoration.end())
                continue;
            const std::int64_t distance = SeparatorDistance(like.NearMiss);
            if (!nearest || distance < SeparatorDistance(*nearest)
                || (distance == SeparatorDistance(*nearest) && like.NearMiss.line < nearest->line))
                nearest = &like.NearMiss;
        }
        if (nearest)
            found.push_back(*nearest);
    }
    return found;
}

// The first line of an empty block that nearly is a section's header: the block's headers may
// all have a slip alike, as when an editor turned their spaces into tabs.
std::optional<Finding> firstHeaderNearMiss(const BlockNotes &block)
{
    std::optional<Finding> first;
    for (const std::optional<Finding> &like : block.HeaderLikes) {
        if (like && (!first || like->line < first->line))
            first = like;
    }
    return first;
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
        , m_table(table)
        , m_notes(table.Notes)
        , m_team(table.team(n))
        , m_origin(table.Origins[static_cast<std::size_t>(n - 1)])
        , m_n(n)
    { }

    void list()
    {
        for (const Section &section : TeamSections())
            listSection(section);
    }

private:
    void listSection(const Section &section)
    {
        // A header that nearly opened the section is why it is missing.
        const BlockNotes &block = m_notes.Blocks[static_cast<std::size_t>(m_n)];
        const std::size_t place = PlaceOf(section.id);
        if (!block.Opened[place] && block.HeaderLikes[place])
            m_out.add(*block.HeaderLikes[place]);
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
            const std::int32_t line = LineOf(m_origin, section.id, k);
            if (isTaken(m_notes, m_n, section.id, line))
                continue;
            if (isUnread(m_team, section, k)) {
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
            listRecord(section, k);
        }
        if (missing > 0)
            m_out.add({.kind = FindingKind::SectionMissing,
                .line = m_origin.SeparatorLine,
                .team = m_n,
                .section = section.id,
                .count = section.records - missing});
    }

    // A record's problems. A row of another shape than the section's comes first, instead of the
    // values it put in the wrong columns; a missing SYMBOL is told for all teams at once.
    void listRecord(const Section &section, int k)
    {
        std::vector<Finding> problems;
        ForEachRecordProblem(m_table, m_n, section, k, [&](Finding &&problem) {
            if (problem.kind != FindingKind::SymbolMissing)
                problems.push_back(std::move(problem));
        });
        const auto shifted
            = [](const Finding &f) { return f.kind != FindingKind::CharacterUnwritable; };
        if (std::any_of(problems.begin(), problems.end(), shifted)) {
            if (std::optional<Finding> shape = shapeOf(section, k)) {
                m_out.add(std::move(*shape));
                std::erase_if(problems, shifted);
            }
        }
        for (Finding &problem : problems)
            m_out.add(std::move(problem));
    }

    // The finding that tells a row's shape: fewer values than the section's lines hold, or one or
    // two more that a name split by a blank would explain. None when the shape explains nothing.
    std::optional<Finding> shapeOf(const Section &section, int k) const
    {
        const auto shape = std::find_if(
            m_notes.RowShapes.begin(), m_notes.RowShapes.end(), [&](const RowShape &r) {
                return r.Team == m_n && r.Section == section.id && r.Record == k;
            });
        if (shape == m_notes.RowShapes.end())
            return std::nullopt;
        Finding found {.line = shape->Line,
            .team = m_n,
            .section = section.id,
            .record = k,
            .count = static_cast<std::int64_t>(shape->Values)};
        if (shape->Values < section.lineValues)
            found.kind = FindingKind::RowShort;
        else if (!shape->Text.empty()
            && nameTakesTheRest(section, shape->Text, shape->Values - section.lineValues))
            found.kind = FindingKind::NameSplit;
        else
            return std::nullopt;
        return found;
    }

    FindingList &m_out;
    const TeamTable &m_table;
    const ReadingNotes &m_notes;
    const TeamData &m_team;
    const TeamOrigin &m_origin;
    int m_n;
};

// A team without its UNIFORM line, or whose UNIFORM line is a line it should not have taken, is
// reported for that line already; an empty team, for its block.
bool explainsOwnSymbol(const TeamTable &table, int n)
{
    const TeamData &team = table.team(n);
    const std::int32_t line = table.Origins[static_cast<std::size_t>(n - 1)].UniformLine;
    return !isUnread(team, SectionOf(SectionId::UniformLine), 1)
        && !isTaken(table.Notes, n, SectionId::UniformLine, line);
}

// What the file is, when its bytes or lines show it to be no team text at all, and the line that
// shows it (0 for the whole file). Only where no '00 team header was read: a team file may hold a
// stray zero byte, a line of another encoding or a value with commas.
std::pair<OtherFileKind, std::int32_t> otherFileKind(const ReadingNotes &notes)
{
    const OtherFileSigns &signs = notes.OtherFile;
    const bool noTeamHeader = !notes.TeamHeader00Seen;
    if (signs.Empty)
        return {OtherFileKind::Empty, 0};
    if (noTeamHeader && (signs.BinarySignature || signs.ZeroBytes))
        return {OtherFileKind::NotText, 0};
    if (noTeamHeader && signs.EucJpHeaderLine != 0)
        return {OtherFileKind::EucJp, signs.EucJpHeaderLine};
    if (noTeamHeader && signs.CommaHeaderLine != 0)
        return {OtherFileKind::CommaSeparated, signs.CommaHeaderLine};
    if (noTeamHeader && signs.CommaRowLine != 0)
        return {OtherFileKind::CommaSeparated, signs.CommaRowLine};
    return {OtherFileKind::None, 0};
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

FindingList ListTeamProblems(const TeamTable &table)
{
    FindingList out;
    std::vector<int> withoutSymbol;
    bool anyProblem = false;
    ForEachTableProblem(table, [&](Finding &&problem) {
        anyProblem = true;
        if (problem.kind == FindingKind::SymbolMissing)
            withoutSymbol.push_back(problem.team);
    });
    if (!anyProblem)
        return out;
    const ReadingNotes &notes = table.Notes;
    // A file that is no team text at all is told as such, in one line, and nothing after it.
    if (const auto [kind, line] = otherFileKind(notes); kind != OtherFileKind::None) {
        out.add({.kind = FindingKind::NotTeamText, .line = line, .fileKind = kind});
        return out;
    }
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
    std::array<bool, kTeamCount> empty {};
    std::vector<int> missingBlocks;
    for (int n = 1; n <= kTeamCount; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        empty[i] = isTeamEmpty(table.team(n));
        if (empty[i] && table.Origins[i].SeparatorLine == 0)
            missingBlocks.push_back(n);
    }
    // A half-copied file: where it ends explains every record and block missing after it. Not
    // where the header of the section it ended before stands with a slip and lines after it: the
    // file went on.
    const EarlyEnd &end = notes.EndedInside;
    const BlockNotes &endBlock = notes.Blocks[static_cast<std::size_t>(end.Team)];
    const std::size_t endPlace = PlaceOf(end.Section);
    const std::optional<Finding> &endHeader = endBlock.HeaderLikes[endPlace];
    const bool wentOn
        = !endBlock.Opened[endPlace] && endHeader && endBlock.LastPassedLine > endHeader->line;
    const bool endedEarly = end.Line != 0 && !wentOn;
    // A separator with a slip explains the blocks missing or empty after it, and the teams run
    // together; so it comes first. Where the file ended early, that explains the blocks missing.
    std::vector<Finding> separatorSlips;
    if (std::any_of(empty.begin(), empty.end(), [](bool e) { return e; }))
        separatorSlips = separatorNearMisses(table, !missingBlocks.empty() && !endedEarly);
    for (Finding &nearMiss : separatorSlips)
        out.add(std::move(nearMiss));
    // An empty block at the end, as a closing separator opens, is told as such.
    const bool endsInEmptyBlock
        = end.Team > 0 && empty[static_cast<std::size_t>(end.Team - 1)] && !separatorSlips.empty();
    if (endedEarly && !endsInEmptyBlock)
        out.add({.kind = FindingKind::FileEndsEarly,
            .line = end.Line,
            .team = end.Team,
            .section = end.Section,
            .record = end.Record});
    // First, as it concerns the whole file and is easily lost below a long list.
    const bool noSymbolAtAll = withoutSymbol.size() == static_cast<std::size_t>(kTeamCount);
    std::erase_if(withoutSymbol, [&](int n) {
        return empty[static_cast<std::size_t>(n - 1)] || !explainsOwnSymbol(table, n);
    });
    if (!withoutSymbol.empty())
        out.add({.kind = FindingKind::SymbolMissing,
            .teams = noSymbolAtAll ? std::vector<int>() : withoutSymbol});

    for (int n = 1; n <= kTeamCount; ++n) {
        const std::int32_t separator = table.Origins[static_cast<std::size_t>(n - 1)].SeparatorLine;
        if (!empty[static_cast<std::size_t>(n - 1)])
            TeamProblems(out, table, n).list();
        else if (separator > 0) {
            if (std::optional<Finding> nearMiss
                = firstHeaderNearMiss(table.Notes.Blocks[static_cast<std::size_t>(n)]))
                out.add(std::move(*nearMiss));
            out.add({.kind = FindingKind::BlockEmpty, .line = separator, .team = n});
        } else if (n == missingBlocks.front())
            out.add({.kind = FindingKind::BlocksMissing, .teams = missingBlocks});
    }
    return out;
}

} // namespace didirade
