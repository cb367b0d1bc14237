#include "core/team_writer.h"

#include "core/team_columns.h"
#include "core/team_headers.h"
#include "platform/file_replace.h"
#include "platform/standard_output.h"
#include "text/cp932.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace didirade {
namespace {

constexpr std::size_t kBytesPerTeamEstimate = 3000;

// Appends the items of the lines. Widths are measured on the very bytes written, so a column
// lines up whatever the conversion made of a character.
class LineWriter
{
public:
    explicit LineWriter(std::string &out)
        : m_out(out)
    { }

    bool ok() const { return m_overwide.empty(); }
    /// The values the layout could not hold, by their place in the table.
    const std::vector<const std::u16string *> &overwide() const { return m_overwide; }

    LineWriter &text(std::u16string_view value)
    {
        cp932::appendEncoded(value, m_out);
        return *this;
    }

    /// The value, then spaces up to `width` bytes; a wider value is written whole, unpadded.
    LineWriter &padded(const std::u16string &value, std::int32_t width)
    {
        const std::size_t before = m_out.size();
        cp932::appendEncoded(value, m_out);
        const auto padding = width - static_cast<std::int64_t>(m_out.size() - before);
        // The older format counts its padding in 16 bits; a field beyond that cannot be laid out.
        if (padding < INT16_MIN)
            m_overwide.push_back(&value);
        if (padding > 0)
            m_out.append(static_cast<std::size_t>(padding), ' ');
        return *this;
    }

    LineWriter &spaces(std::size_t count)
    {
        m_out.append(count, ' ');
        return *this;
    }

    LineWriter &followedBy(std::u16string_view value, std::size_t count)
    {
        return text(value).spaces(count);
    }

    void endLine() { m_out += "\r\n"; }

    void line(std::u16string_view value) { text(value).endLine(); }

private:
    std::string &m_out;
    std::vector<const std::u16string *> m_overwide;
};

void writeTeamLines(LineWriter &w, const TeamData &team)
{
    w.line(headers::Separator());
    w.line(headers::TeamLineOld());
    w.spaces(2)
        .padded(team.TeamName, 26)
        .padded(team.ShortName, 13)
        .padded(team.Mark, 6)
        .padded(team.Uniform[0], 4)
        .padded(team.Uniform[1], 7)
        .text(team.Bgm)
        .endLine();
    w.endLine();
    w.line(headers::StadiumOld());
    w.spaces(2).text(team.Stadium).endLine();
    w.endLine();
}

void writeManager(LineWriter &w, const ManagerData &manager)
{
    w.line(headers::Manager());
    w.spaces(2).padded(manager.Values[0], 17);
    for (std::size_t i = 1; i <= 8; ++i)
        w.padded(manager.Values[i], 3);
    w.text(manager.Values[9]).endLine();
    w.endLine();
}

void writeFielder(LineWriter &w, const FielderData &fielder)
{
    const auto &v = fielder.Values;
    w.followedBy(v[0], 1).padded(v[1], 17).followedBy(v[2], 2).followedBy(v[3], 2);
    for (std::size_t i = 4; i <= 8; ++i) // C 1 2 3 S
        w.followedBy(v[i], 1);
    w.followedBy(v[9], 2); // O
    for (std::size_t i = 10; i <= 15; ++i)
        w.followedBy(v[i], 2);
    w.followedBy(v[16], 1).followedBy(v[17], 1).followedBy(v[18], 2).text(v[19]).endLine();
}

void writePitcher(LineWriter &w, const PitcherData &pitcher)
{
    const auto &v = pitcher.Values;
    w.followedBy(u"P", 1).padded(v[0], 17).padded(v[1], 3).padded(v[2], 4).padded(v[3], 5);
    for (std::size_t i = 4; i <= 10; ++i)
        w.followedBy(v[i], 2);
    w.text(v[11]).endLine();
}

void writeTeams(LineWriter &w, const TeamTable &table)
{
    for (const TeamData &team : table.Teams) {
        writeTeamLines(w, team);
        writeManager(w, team.Manager);
        w.line(headers::FieldersOld());
        for (const auto &fielder : team.Fielders)
            writeFielder(w, fielder);
        w.endLine();
        w.line(headers::PitchersOld());
        for (const auto &pitcher : team.Pitchers)
            writePitcher(w, pitcher);
        w.endLine();
    }
}

} // namespace

std::optional<std::string> FormatOldTeamText(const TeamTable &table)
{
    std::string out;
    out.reserve(kTeamCount * kBytesPerTeamEstimate);
    LineWriter w(out);
    writeTeams(w, table);
    if (!w.ok())
        return std::nullopt;
    return out;
}

std::vector<ValueRef> FindOverwideValues(const TeamTable &table)
{
    std::string out;
    LineWriter w(out);
    writeTeams(w, table);
    // The writer knows a value by its place in the table; the columns' description names it.
    std::vector<ValueRef> found;
    for (const std::u16string *value : w.overwide()) {
        for (int n = 1; n <= kTeamCount; ++n) {
            ForEachValue(
                table.team(n), n, [&](const ValueRef &ref, const std::u16string &text, ColumnRule) {
                    if (&text == value)
                        found.push_back(ref);
                });
        }
    }
    return found;
}

std::optional<FileError> WriteOldTeamText(const TeamTable &table, const std::filesystem::path &path)
{
    const auto bytes = FormatOldTeamText(table);
    if (!bytes)
        return FileError {FileAccess::Write, FileFault::ValueTooLong, path, 0};
    return ReplaceFileContents(path, *bytes);
}

std::optional<FileError> WriteOldTeamStandardOutput(const TeamTable &table)
{
    const auto bytes = FormatOldTeamText(table);
    if (!bytes)
        return FileError {FileAccess::Write, FileFault::ValueTooLong, "-", 0};
    return WriteStandardOutput(*bytes);
}

} // namespace didirade
