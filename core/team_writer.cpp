#include "core/team_writer.h"

#include "platform/file_replace.h"
#include "platform/standard_output.h"
#include "text/cp932.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace didirade {
namespace {

constexpr std::size_t kBytesPerTeamEstimate = 3000;

// Prints the layout's lines, team by team. Widths are measured on the very bytes written, so a
// column lines up whatever the conversion made of a character.
class LineWriter
{
public:
    LineWriter(const TeamTable &table, OldTeamText &out)
        : m_table(table)
        , m_out(out)
    {
        m_out.bytes.reserve(kTeamCount * kBytesPerTeamEstimate);
        // Every team prints the same separator, headers and blank lines: encoded once.
        for (const OldLine &line : OldTeamLines()) {
            std::string &bytes = m_fixedLines.emplace_back();
            if (line.kind == OldLine::Kind::Separator)
                cp932::appendEncoded(SeparatorText(), bytes);
            else if (line.kind == OldLine::Kind::Header)
                cp932::appendEncoded(HeaderText(*line.header), bytes);
        }
    }

    void writeTeam(int n)
    {
        const std::span<const OldLine> lines = OldTeamLines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].kind == OldLine::Kind::Row) {
                writeRows(n, lines[i]);
            } else {
                m_out.bytes += m_fixedLines[i];
                endLine();
            }
        }
    }

private:
    void writeRows(int n, const OldLine &line)
    {
        const TeamData &team = m_table.team(n);
        const int records = SectionOf(line.records).records;
        for (int record = 1; record <= records; ++record) {
            // A record's values are looked up once, not once an item.
            const auto values = RecordValuesOf(team, line.records, record);
            for (const OldItem &item : line.items) {
                const bool ofRecord = item.section == line.records && !values.empty();
                writeItem(n, record, item,
                    item.fixed     ? nullptr
                        : ofRecord ? &values[item.column]
                                   : &FieldOf(team, item.section, record, item.column));
            }
            endLine();
        }
    }

    // `value` is the item's value; null for a fixed text.
    void writeItem(int n, int record, const OldItem &item, const std::u16string *value)
    {
        if (!value) {
            text(item.text);
        } else {
            const std::size_t before = m_out.bytes.size();
            text(*value);
            if (item.padded)
                pad(n, record, item, m_out.bytes.size() - before);
        }
        m_out.bytes.append(item.spacesAfter, ' ');
    }

    // Spaces up to the column's width; a wider value stands whole, unpadded.
    void pad(int n, int record, const OldItem &item, std::size_t written)
    {
        const auto padding
            = static_cast<std::int64_t>(item.width) - static_cast<std::int64_t>(written);
        // The older format counts its padding in 16 bits; a value beyond that cannot be laid out.
        if (padding < INT16_MIN)
            m_out.overwide.add({.kind = FindingKind::ValueTooWide,
                .line
                = LineOf(m_table.Origins[static_cast<std::size_t>(n - 1)], item.section, record),
                .team = n,
                .section = item.section,
                .record = record,
                .column = item.column,
                .count = static_cast<std::int64_t>(written)});
        if (padding > 0)
            m_out.bytes.append(static_cast<std::size_t>(padding), ' ');
    }

    void text(std::u16string_view value) { cp932::appendEncoded(value, m_out.bytes); }

    void endLine() { m_out.bytes += "\r\n"; }

    const TeamTable &m_table;
    OldTeamText &m_out;
    std::vector<std::string> m_fixedLines; ///< by the line's place in the team's lines
};

} // namespace

OldTeamText FormatOldTeamText(const TeamTable &table)
{
    OldTeamText out;
    LineWriter writer(table, out);
    for (int n = 1; n <= kTeamCount; ++n)
        writer.writeTeam(n);
    if (!out.overwide.empty())
        out.bytes.clear();
    return out;
}

OldTeamWrite WriteOldTeamText(const TeamTable &table, const Endpoint &output)
{
    OldTeamText text = FormatOldTeamText(table);
    if (!text.overwide.empty())
        return {std::move(text.overwide), std::nullopt};
    if (output.isStandardStream())
        return {{}, WriteStandardOutput(text.bytes)};
    return {{}, ReplaceFileContents(output.path(), text.bytes)};
}

} // namespace didirade
