#include "core/team_writer.h"

#include "text/cp932.h"

#include <cstdint>
#include <string_view>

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
    }

    void writeTeam(int n)
    {
        for (const OldLine &line : OldTeamLines()) {
            switch (line.kind) {
            case OldLine::Kind::Separator:
                text(SeparatorText());
                break;
            case OldLine::Kind::Header:
                text(HeaderText(*line.header));
                break;
            case OldLine::Kind::Blank:
                break;
            case OldLine::Kind::Row:
                writeRows(n, line);
                continue; // each row ends its own line
            }
            endLine();
        }
    }

private:
    void writeRows(int n, const OldLine &line)
    {
        const int records = SectionOf(line.records).records;
        for (int record = 1; record <= records; ++record) {
            for (const OldItem &item : line.items)
                writeItem(n, record, item);
            endLine();
        }
    }

    void writeItem(int n, int record, const OldItem &item)
    {
        if (item.fixed) {
            text(item.text);
        } else {
            const std::u16string &value
                = FieldOf(m_table.team(n), item.section, record, item.column);
            const std::size_t before = m_out.bytes.size();
            text(value);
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

} // namespace didirade
