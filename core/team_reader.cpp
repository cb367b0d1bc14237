#include "core/team_reader.h"

#include "core/team_headers.h"
#include "text/byte_length.h"
#include "text/cp932.h"
#include "text/token.h"
#include "text/trim.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <span>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace didirade {
namespace {

constexpr int kSingleLineBudget = 100;
constexpr int kSectionLineBudget = 100;

// A missing or unreadable file, or anything but a regular file, reads as no bytes at all; the
// check then refuses the empty table.
std::string loadBytes(const std::filesystem::path &path)
{
    std::string bytes;
    // Non-blocking, so that a named pipe cannot hold the program; only a regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return bytes;
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer {fd};
    struct stat info
    {
    };
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {};
        if (got == 0)
            return bytes;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
}

// Delivers the lines of the bytes one at a time. A line counts only once its ending (CR LF, CR or
// LF) is found; past the last ending comes the end marker, a text of one NUL character.
class LineReader
{
public:
    explicit LineReader(std::string_view bytes)
        : m_bytes(bytes)
    { }

    const std::u16string &line() const { return m_line; }
    /// 1-based number of the current line; 0 once the bytes are used up.
    std::int32_t lineNumber() const { return m_atEnd ? 0 : m_lineNumber; }
    bool isEndMarker() const { return m_line.size() == 1 && m_line[0] == u'\0'; }

    void ReadNextLine()
    {
        m_line.clear();
        const std::size_t size = m_bytes.size();
        std::size_t end = m_next;
        while (end < size && m_bytes[end] != '\r' && m_bytes[end] != '\n')
            ++end;
        if (end >= size) {
            m_next = size;
            m_atEnd = true;
            m_line.assign(1, u'\0');
            return;
        }
        DecodeLineBytes(m_next, end);
        ++m_lineNumber;
        m_next = end + 1;
        if (m_bytes[end] == '\r' && m_next < size && m_bytes[m_next] == '\n')
            ++m_next;
    }

private:
    // Decodes the bytes [start, end). A lead byte takes the next byte as its trail even when that
    // is the line's ending, which is still there, so the look never leaves the bytes.
    void DecodeLineBytes(std::size_t start, std::size_t end)
    {
        const cp932::DecodeTables &tables = cp932::decodeTables();
        m_line.resize(end - start); // never more characters than bytes
        char16_t *out = m_line.data();
        for (std::size_t k = start; k < end;) {
            const auto byte = static_cast<unsigned char>(m_bytes[k]);
            if ((byte >= 0x80 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC)) {
                const auto trail = static_cast<unsigned char>(m_bytes[k + 1]);
                *out++ = tables.doubles[(byte << 8 | trail) - 0x8000];
                k += 2;
            } else {
                *out++ = tables.single[byte];
                k += 1;
            }
        }
        m_line.resize(static_cast<std::size_t>(out - m_line.data()));
    }

    std::string_view m_bytes;
    std::size_t m_next = 0;
    std::int32_t m_lineNumber = 0;
    bool m_atEnd = false;
    std::u16string m_line;
};

// The most tokens any data line gives: the 20 of a fielder line.
constexpr std::size_t kMaxTokens = 20;

// Stores tokens firstToken+1 .. firstToken+count (counted from 1) into values[0 .. count-1]; a
// missing token gives an empty value.
template<std::size_t N>
void storeTokens(const std::u16string &line, std::size_t firstToken,
    std::array<std::u16string, N> &values, std::size_t count)
{
    std::array<std::u16string_view, kMaxTokens> tokens;
    const std::size_t found = SplitTokens(line, std::span(tokens).first(firstToken + count));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t t = firstToken + i;
        values[i].assign(t < found ? tokens[t] : std::u16string_view());
    }
}

// Widens a one-byte value to the two bytes its column takes.
void widenOneByteValue(std::u16string &value)
{
    if (GetStrLenB(value) == 1)
        value.insert(value.begin(), u' ');
}

class BlockScanner
{
public:
    BlockScanner(std::string_view bytes, TeamTable &table)
        : m_reader(bytes)
        , m_table(table)
    { }

    void run()
    {
        std::int32_t blockCounter = 0;
        m_reader.ReadNextLine();
        do {
            if (m_reader.line() == headers::Separator()) {
                if (++blockCounter > kTeamCount)
                    return;
                readBlock(blockCounter);
            } else {
                m_reader.ReadNextLine();
            }
        } while (!m_reader.isEndMarker());
    }

private:
    void readBlock(int n)
    {
        TeamData &team = m_table.team(n);
        TeamOrigin &origin = m_table.Origins[static_cast<std::size_t>(n - 1)];
        origin.SeparatorLine = m_reader.lineNumber();
        m_reader.ReadNextLine();
        for (;;) {
            if (m_reader.line() == headers::Separator())
                return;
            const std::u16string_view header = TrimBlankView(m_reader.line());
            if (header == headers::TeamLine00())
                readTeamLine(team, origin);
            else if (header == headers::UniformLine00())
                readUniformLine(team, origin);
            else if (header == headers::Manager())
                readManagerLine(team, origin);
            else if (header == headers::Fielders00() || header == headers::FieldersOld())
                readFielders(team, origin);
            else if (header == headers::Pitchers00() || header == headers::PitchersOld())
                readPitchers(team, origin);
            if (m_reader.isEndMarker())
                return;
            m_reader.ReadNextLine();
        }
    }

    // The first non-blank line within the budget is the section's one data line.
    bool nextDataLine()
    {
        for (int i = 0; i < kSingleLineBudget; ++i) {
            m_reader.ReadNextLine();
            if (!TrimBlankView(m_reader.line()).empty())
                return true;
        }
        return false;
    }

    void readTeamLine(TeamData &team, TeamOrigin &origin)
    {
        if (!nextDataLine())
            return;
        std::array<std::u16string, 4> values;
        storeTokens(m_reader.line(), 0, values, values.size());
        team.TeamName = std::move(values[0]);
        team.ShortName = std::move(values[1]);
        team.Mark = std::move(values[2]);
        team.Stadium = std::move(values[3]);
        origin.TeamLine = m_reader.lineNumber();
    }

    // SYMBOL comes before BGM on this line.
    void readUniformLine(TeamData &team, TeamOrigin &origin)
    {
        if (!nextDataLine())
            return;
        std::array<std::u16string, 4> values;
        storeTokens(m_reader.line(), 0, values, values.size());
        team.Uniform[0] = std::move(values[0]);
        team.Uniform[1] = std::move(values[1]);
        team.Symbol = std::move(values[2]);
        team.Bgm = std::move(values[3]);
        origin.UniformLine = m_reader.lineNumber();
    }

    void readManagerLine(TeamData &team, TeamOrigin &origin)
    {
        if (!nextDataLine())
            return;
        storeTokens(m_reader.line(), 0, team.Manager.Values, team.Manager.Values.size());
        origin.ManagerLine = m_reader.lineNumber();
    }

    // Takes every non-blank line as the next record, whatever it holds, until the records are
    // full or 101 lines have passed.
    template<typename StoreRecord>
    void readRecords(int records, StoreRecord store)
    {
        int k = 0;
        for (int lineCount = 0; k < records && lineCount <= kSectionLineBudget; ++lineCount) {
            m_reader.ReadNextLine();
            if (!TrimBlankView(m_reader.line()).empty())
                store(static_cast<std::size_t>(k++));
        }
    }

    void readFielders(TeamData &team, TeamOrigin &origin)
    {
        readRecords(kFielderCount, [&](std::size_t k) {
            auto &values = team.Fielders[k].Values;
            storeTokens(m_reader.line(), 0, values, values.size());
            widenOneByteValue(values[17]);
            widenOneByteValue(values[18]);
            origin.FielderLines[k] = m_reader.lineNumber();
        });
    }

    void readPitchers(TeamData &team, TeamOrigin &origin)
    {
        readRecords(kPitcherCount, [&](std::size_t k) {
            auto &values = team.Pitchers[k].Values;
            // Token 1 stands under the header's ";" and is not kept; the index is always 200.
            storeTokens(m_reader.line(), 1, values, 11);
            values[11] = u"200";
            origin.PitcherLines[k] = m_reader.lineNumber();
        });
    }

    LineReader m_reader;
    TeamTable &m_table;
};

} // namespace

void ReadTeamBytes(std::string_view bytes, TeamTable &table)
{
    BlockScanner(bytes, table).run();
}

void ReadTeamText(const std::filesystem::path &path, TeamTable &table)
{
    try {
        ReadTeamBytes(loadBytes(path), table);
    } catch (const std::bad_alloc &) {
        // Too large to hold: the reading stops there, and the check refuses what was read.
    }
}

} // namespace didirade
