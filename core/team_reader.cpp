#include "core/team_reader.h"

#include "core/encoded_source.h"
#include "core/team_headers.h"
#include "platform/input_file.h"
#include "text/byte_length.h"
#include "text/cp932.h"
#include "text/token.h"
#include "text/trim.h"
#include "text/utf8.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace didirade {
namespace {

constexpr int kSingleLineBudget = 100;
constexpr int kSectionLineBudget = 100;
constexpr std::size_t kChunkSize = 64 * 1024;

using detail::ChunkSource;
using detail::EncodedSource;

// A line of UTF-8 bytes as the program holds text, with the characters that other converters
// give for code page 932 bytes taken back to code page 932's own.
std::u16string decodeUtf8Line(std::string_view bytes)
{
    std::u16string line = FromUtf8(bytes);
    for (char16_t &c : line)
        c = cp932::ownCharacter(c);
    return line;
}

bool isAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
        [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

// Delivers the lines of the bytes one at a time, reading them in chunks only as far as asked. A
// line counts only once its ending (CR LF, CR or LF) is found; past the last ending, or past a
// line too long to be a team line, comes the end marker, a text of one NUL character.
class LineReader
{
public:
    explicit LineReader(ChunkSource source)
        : m_source(std::move(source))
    { }

    const std::u16string &line() const { return m_line; }
    /// The bytes of the current line, without its ending; empty for the end marker. Good until
    /// the next line is read.
    std::string_view rawLine() const
    {
        return m_atEnd ? std::string_view()
                       : std::string_view(m_bytes.get() + m_lineStart, m_lineEnd - m_lineStart);
    }
    /// From now on, and for the current line, the bytes are UTF-8.
    void useUtf8()
    {
        m_utf8 = true;
        if (!m_atEnd)
            DecodeLineBytes(m_lineStart, m_lineEnd);
    }
    /// 1-based number of the current line; 0 once the bytes are used up.
    std::int32_t lineNumber() const { return m_atEnd ? 0 : m_lineNumber; }
    bool isEndMarker() const { return m_line.size() == 1 && m_line[0] == u'\0'; }
    /// The number of the line that was too long, once the reading has stopped there.
    std::int32_t overlongLine() const { return m_overlongLine; }

    void ReadNextLine()
    {
        m_line.clear();
        std::size_t scanned = 0; // bytes after m_next known to hold no line ending
        while (!m_atEnd) {
            const std::size_t end = findLineEnd(m_next + scanned);
            if (end == m_size) {
                scanned = m_size - m_next;
                // Stopped here whether or not a line ending would follow, so that no input, a
                // pipe without end among them, is read on for ever.
                if (scanned > kLineByteLimit)
                    return stopAtOverlongLine();
                if (m_sourceDone) {
                    m_atEnd = true; // bytes after the last line ending are not a line
                    break;
                }
                readChunk();
                continue;
            }
            if (end - m_next > kLineByteLimit)
                return stopAtOverlongLine();
            // A CR as the last byte read may be the first half of a CR LF.
            if (m_bytes[end] == '\r' && end + 1 == m_size && !m_sourceDone) {
                scanned = end - m_next;
                readChunk();
                continue;
            }
            m_lineStart = m_next;
            m_lineEnd = end;
            DecodeLineBytes(m_next, end);
            // Two thousand million lines can only be blank ones; their numbers stop counting.
            if (m_lineNumber < INT32_MAX)
                ++m_lineNumber;
            m_next = end + 1;
            if (m_bytes[end] == '\r' && m_next < m_size && m_bytes[m_next] == '\n')
                ++m_next;
            return;
        }
        m_line.assign(1, u'\0');
    }

private:
    // The first CR or LF at or after `from`, or m_size when there is none.
    std::size_t findLineEnd(std::size_t from) const
    {
        const char *bytes = m_bytes.get();
        while (from < m_size && bytes[from] != '\r' && bytes[from] != '\n')
            ++from;
        return from;
    }

    // Keeps only the line under way and appends the next chunk after it, so that what is held
    // never passes one line plus one chunk.
    void readChunk()
    {
        const std::size_t held = m_size - m_next;
        std::memmove(m_bytes.get(), m_bytes.get() + m_next, held);
        m_next = 0;
        const std::size_t got = m_source(std::span(m_bytes.get() + held, kChunkSize));
        m_size = held + got;
        m_sourceDone = got == 0;
    }

    void stopAtOverlongLine()
    {
        m_overlongLine = m_lineNumber < INT32_MAX ? m_lineNumber + 1 : INT32_MAX;
        m_atEnd = true;
        m_line.assign(1, u'\0');
    }

    // Decodes the bytes [start, end). A lead byte takes the next byte as its trail even when that
    // is the line's ending, which is still there, so the look never leaves the bytes.
    void DecodeLineBytes(std::size_t start, std::size_t end)
    {
        if (m_utf8) {
            m_line = decodeUtf8Line(std::string_view(m_bytes.get() + start, end - start));
            return;
        }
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

    ChunkSource m_source;
    // Bytes read: those not yet delivered are [m_next, m_size). Room for a line of the most
    // bytes, the CR after it and a chunk, left uninitialised.
    std::unique_ptr<char[]> m_bytes {new char[kLineByteLimit + 1 + kChunkSize]};
    std::size_t m_size = 0;
    std::size_t m_next = 0;
    std::size_t m_lineStart = 0; // the current line's bytes: [m_lineStart, m_lineEnd)
    std::size_t m_lineEnd = 0;
    bool m_utf8 = false;
    bool m_sourceDone = false;
    std::int32_t m_lineNumber = 0;
    std::int32_t m_overlongLine = 0;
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

// What a line that a section takes as a record is, when it should not have taken it.
struct LineKind
{
    bool separator = false;
    HeaderKind header = HeaderKind::None;
    bool comment = false; ///< another line that begins with ";"

    bool opensSomething() const { return separator || header != HeaderKind::None; }
};

class BlockScanner
{
public:
    BlockScanner(EncodedSource source, TeamTable &table)
        : m_reader(std::move(source.bytes))
        , m_table(table)
        , m_notes(table.Notes)
    {
        m_notes.Encoding = source.encoding;
        m_encodingKnown = source.encoding != TextEncoding::Cp932;
        if (m_encodingKnown)
            m_reader.useUtf8();
    }

    void run()
    {
        scan();
        m_notes.OverlongLine = m_reader.overlongLine();
    }

private:
    void scan()
    {
        std::int32_t blockCounter = 0;
        m_reader.ReadNextLine();
        do {
            if (m_reader.line() == headers::Separator()) {
                if (++blockCounter > kTeamCount) {
                    m_notes.UnreadBlockLine = m_reader.lineNumber();
                    return;
                }
                readBlock(blockCounter);
            } else {
                m_reader.ReadNextLine();
            }
        } while (!m_reader.isEndMarker());
    }

    void readBlock(int n)
    {
        TeamData &team = m_table.team(n);
        TeamOrigin &origin = m_table.Origins[static_cast<std::size_t>(n - 1)];
        origin.SeparatorLine = m_reader.lineNumber();
        // A section whose last record was just read in full: data rows after it are passed over.
        bool full = false;
        SectionId fullSection = SectionId::Fielders;
        m_reader.ReadNextLine();
        for (;;) {
            if (m_reader.line() == headers::Separator())
                return;
            const HeaderKind header = headerOf();
            if (header == HeaderKind::None) {
                if (full && isDataRow())
                    noteUnreadRow(n, fullSection);
            } else {
                full = false;
            }
            switch (header) {
            case HeaderKind::TeamLine00:
                m_notes.TeamHeader00Seen = true;
                readTeamLine(n, team, origin);
                break;
            case HeaderKind::UniformLine00:
                readUniformLine(n, team, origin);
                break;
            case HeaderKind::Manager:
                readManagerLine(n, team, origin);
                break;
            case HeaderKind::Fielders:
                full = readFielders(n, team, origin);
                fullSection = SectionId::Fielders;
                break;
            case HeaderKind::Pitchers:
                full = readPitchers(n, team, origin);
                fullSection = SectionId::Pitchers;
                break;
            case HeaderKind::TeamLineOld:
            case HeaderKind::StadiumOld:
                noteOlderHeader(header);
                break;
            case HeaderKind::None:
                break;
            }
            if (m_reader.isEndMarker())
                return;
            m_reader.ReadNextLine();
        }
    }

    // Which header the current line is. Until a Japanese header has shown the file's encoding,
    // the line is tried as UTF-8 too: the first such header decides, for the rest of the file.
    HeaderKind headerOf()
    {
        const HeaderKind header = ClassifyHeader(TrimBlankView(m_reader.line()));
        if (m_encodingKnown || IsJapaneseHeader(header)) {
            m_encodingKnown = true;
            return header;
        }
        const std::string_view bytes = m_reader.rawLine();
        if (isAscii(bytes))
            return header;
        const HeaderKind utf8 = ClassifyHeader(TrimBlankView(decodeUtf8Line(bytes)));
        if (!IsJapaneseHeader(utf8))
            return header;
        m_encodingKnown = true;
        m_notes.Encoding = TextEncoding::Utf8;
        m_reader.useUtf8();
        // Only the UNIFORM line, whose header is plain ASCII, can have been read before.
        for (const auto &[n, line] : m_uniformLinesBeforeEncoding)
            storeUniformLine(m_table.team(n), decodeUtf8Line(line));
        m_uniformLinesBeforeEncoding.clear();
        return utf8;
    }

    // A line that should have been a data row: not blank, no header, no comment.
    bool isDataRow() const
    {
        const std::u16string_view line = TrimBlankView(m_reader.line());
        return !line.empty() && line[0] != u';' && !m_reader.isEndMarker();
    }

    void noteUnreadRow(int n, SectionId section)
    {
        if (m_notes.UnreadRows.size() < ReadingNotes::kNoteLimit)
            m_notes.UnreadRows.push_back({m_reader.lineNumber(), n, section});
        else
            ++m_notes.MoreUnreadRows;
    }

    void noteOlderHeader(HeaderKind header)
    {
        if (m_notes.OlderHeaderLine != 0)
            return;
        m_notes.OlderHeaderLine = m_reader.lineNumber();
        m_notes.OlderHeader = header;
    }

    LineKind kindOfLine() const
    {
        if (m_reader.line() == headers::Separator())
            return {.separator = true};
        const std::u16string_view line = TrimBlankView(m_reader.line());
        const HeaderKind header = ClassifyHeader(line);
        return {.header = header, .comment = header == HeaderKind::None && line.starts_with(u';')};
    }

    // Notes the current line, a separator, a header or a comment, taken as record `record` of
    // the section. Returns where a note of a separator or header is, to extend it: the records
    // after it come from the lines after it.
    std::optional<std::size_t> noteTakenLine(int n, SectionId section, int record, LineKind kind)
    {
        if (m_notes.TakenLines.size() >= ReadingNotes::kNoteLimit) {
            ++m_notes.MoreTakenLines;
            return std::nullopt;
        }
        const std::int32_t line = m_reader.lineNumber();
        m_notes.TakenLines.push_back({line, n, section, record, kind.header, kind.separator, line});
        if (!kind.opensSomething())
            return std::nullopt;
        return m_notes.TakenLines.size() - 1;
    }

    // The first non-blank line within the budget is the section's one data line.
    bool nextDataLine(int n, SectionId section)
    {
        for (int i = 0; i < kSingleLineBudget; ++i) {
            m_reader.ReadNextLine();
            if (!TrimBlankView(m_reader.line()).empty()) {
                if (const LineKind kind = kindOfLine(); kind.opensSomething() || kind.comment)
                    noteTakenLine(n, section, 1, kind);
                return true;
            }
        }
        return false;
    }

    void readTeamLine(int n, TeamData &team, TeamOrigin &origin)
    {
        if (!nextDataLine(n, SectionId::TeamLine))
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
    static void storeUniformLine(TeamData &team, const std::u16string &line)
    {
        std::array<std::u16string, 4> values;
        storeTokens(line, 0, values, values.size());
        team.Uniform[0] = std::move(values[0]);
        team.Uniform[1] = std::move(values[1]);
        team.Symbol = std::move(values[2]);
        team.Bgm = std::move(values[3]);
    }

    void readUniformLine(int n, TeamData &team, TeamOrigin &origin)
    {
        if (!nextDataLine(n, SectionId::UniformLine))
            return;
        storeUniformLine(team, m_reader.line());
        origin.UniformLine = m_reader.lineNumber();
        // Read before the encoding is known: kept to be read again should it turn out UTF-8.
        if (!m_encodingKnown && !isAscii(m_reader.rawLine())) {
            std::erase_if(
                m_uniformLinesBeforeEncoding, [n](const auto &held) { return held.first == n; });
            m_uniformLinesBeforeEncoding.emplace_back(n, std::string(m_reader.rawLine()));
        }
    }

    void readManagerLine(int n, TeamData &team, TeamOrigin &origin)
    {
        if (!nextDataLine(n, SectionId::Manager))
            return;
        storeTokens(m_reader.line(), 0, team.Manager.Values, team.Manager.Values.size());
        origin.ManagerLine = m_reader.lineNumber();
    }

    // Takes every non-blank line as the next record, whatever it holds, until the records are
    // full or 101 lines have passed. True when all the records came from data lines.
    template<typename StoreRecord>
    bool readRecords(int n, SectionId section, int records, StoreRecord store)
    {
        int k = 0;
        bool cutShort = false;
        std::optional<std::size_t> shortfall;
        for (int lineCount = 0; k < records && lineCount <= kSectionLineBudget; ++lineCount) {
            m_reader.ReadNextLine();
            if (TrimBlankView(m_reader.line()).empty())
                continue;
            store(static_cast<std::size_t>(k++));
            if (shortfall) {
                m_notes.TakenLines[*shortfall].LastLine = m_reader.lineNumber();
                continue;
            }
            const LineKind kind = kindOfLine();
            if (!cutShort && (kind.opensSomething() || kind.comment)) {
                shortfall = noteTakenLine(n, section, k, kind);
                cutShort = kind.opensSomething();
            }
        }
        return k == records && !cutShort;
    }

    bool readFielders(int n, TeamData &team, TeamOrigin &origin)
    {
        return readRecords(n, SectionId::Fielders, kFielderCount, [&](std::size_t k) {
            auto &values = team.Fielders[k].Values;
            storeTokens(m_reader.line(), 0, values, values.size());
            widenOneByteValue(values[17]);
            widenOneByteValue(values[18]);
            origin.FielderLines[k] = m_reader.lineNumber();
        });
    }

    bool readPitchers(int n, TeamData &team, TeamOrigin &origin)
    {
        return readRecords(n, SectionId::Pitchers, kPitcherCount, [&](std::size_t k) {
            auto &values = team.Pitchers[k].Values;
            // Token 1 stands under the header's ";" and is not kept; the index is always 200.
            storeTokens(m_reader.line(), 1, values, 11);
            values[11] = u"200";
            origin.PitcherLines[k] = m_reader.lineNumber();
        });
    }

    LineReader m_reader;
    TeamTable &m_table;
    ReadingNotes &m_notes;
    bool m_encodingKnown = false;
    // UNIFORM lines of blocks read while the encoding was unknown, as bytes, by team.
    std::vector<std::pair<int, std::string>> m_uniformLinesBeforeEncoding;
};

} // namespace

// Reads until the scan is over; what follows the twelfth block is never read.
void detail::ReadTeamChunks(ChunkSource source, TeamTable &table)
{
    BlockScanner scanner(detail::OpenEncodedSource(std::move(source)), table);
    scanner.run();
}

void ReadTeamBytes(std::string_view bytes, TeamTable &table)
{
    detail::ReadTeamChunks(
        [&bytes](std::span<char> buffer) {
            const std::size_t count = std::min(buffer.size(), bytes.size());
            std::copy_n(bytes.data(), count, buffer.data());
            bytes.remove_prefix(count);
            return count;
        },
        table);
}

namespace {

std::optional<FileError> readFile(InputFile &file, TeamTable &table)
{
    if (file.error())
        return file.error();
    try {
        detail::ReadTeamChunks(
            [&file](std::span<char> buffer) { return file.read(buffer); }, table);
    } catch (const std::bad_alloc &) {
        return FileError {FileAccess::Read, FileFault::OutOfMemory, file.path(), 0};
    }
    return file.error();
}

} // namespace

std::optional<FileError> ReadTeamText(const std::filesystem::path &path, TeamTable &table)
{
    InputFile file(path);
    return readFile(file, table);
}

std::optional<FileError> ReadTeamStandardInput(TeamTable &table)
{
    InputFile file = InputFile::StandardInput();
    return readFile(file, table);
}

} // namespace didirade
