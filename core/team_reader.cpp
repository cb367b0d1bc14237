#include "core/team_reader.h"

#include "core/encoded_source.h"
#include "core/file_kind.h"
#include "core/line_reader.h"
#include "core/near_miss.h"
#include "core/team_layout.h"
#include "platform/input_file.h"
#include "text/byte_length.h"
#include "text/cp932.h"
#include "text/token.h"
#include "text/trim.h"

#include <algorithm>
#include <cstdint>
#include <functional>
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

using detail::ChunkSource;
using detail::EncodedSource;
using detail::LineReader;
using detail::LookAhead;

bool isAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
        [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

// Which header the line's bytes are in UTF-8, where that can differ from code page 932: an ASCII
// line reads the same in both.
HeaderKind utf8HeaderOf(std::string_view bytes)
{
    if (isAscii(bytes))
        return HeaderKind::None;
    return ClassifyHeader(TrimBlankView(detail::DecodeUtf8Line(bytes)));
}

// Widens a one-byte value to the two bytes its column takes.
void widenOneByteValue(std::u16string &value)
{
    if (GetStrLenB(value) == 1)
        value.insert(value.begin(), u' ');
}

// Stores a data line's tokens into record `record` of the section, each column from its token; a
// missing token gives an empty value. Returns how many values the line holds, counted up to three
// more than a well-formed line of the section holds.
std::size_t storeRecord(
    const Section &section, TeamData &team, int record, std::u16string_view line)
{
    std::array<std::u16string_view, kMaxLineValues + 3> tokens;
    const std::size_t found = SplitTokens(
        line, std::span(tokens).first(std::max(section.lastToken(), section.lineValues + 3)));
    for (std::size_t i = 0; i < section.columns.size(); ++i) {
        const Column &column = section.columns[i];
        std::u16string &value = FieldOf(team, section.id, record, i);
        if (column.token == 0)
            value.assign(column.setValue);
        else
            value.assign(column.token <= found ? tokens[column.token - 1] : std::u16string_view());
        if (column.widened)
            widenOneByteValue(value);
    }
    return found;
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
        m_notes.OtherFile.Empty = m_reader.linesRead() == 0;
    }

private:
    // The next line. The bytes after the last line ending are read as one more line, unless
    // they are what editors and copies leave at the end (blanks, the old end-of-file mark 1A,
    // zero bytes) or a header or separator, which would only begin something with nothing left
    // to read: the end then comes in their place.
    void nextLine()
    {
        m_reader.ReadNextLine();
        if (m_reader.isUnterminated() && !isLastLineRead())
            m_reader.endHere();
        noteOtherFileSigns();
    }

    // Lines that show the file to be EUC-JP or comma-separated values, the first of each kind.
    void noteOtherFileSigns()
    {
        OtherFileSigns &signs = m_notes.OtherFile;
        const std::int32_t line = m_reader.lineNumber();
        if (signs.EucJpHeaderLine == 0 && !isAscii(m_reader.rawLine())
            && IsEucJpHeader(m_reader.rawLine()))
            signs.EucJpHeaderLine = line;
        if (m_reader.rawLine().find(',') == std::string_view::npos)
            return;
        if (signs.CommaHeaderLine == 0 && IsCommaSeparatedHeader(m_reader.line()))
            signs.CommaHeaderLine = line;
        else if (signs.CommaRowLine == 0 && IsCommaSeparatedRow(m_reader.line()))
            signs.CommaRowLine = line;
    }

    bool isLastLineRead()
    {
        const std::u16string &line = m_reader.line();
        const bool filler = std::all_of(line.begin(), line.end(),
            [](char16_t c) { return IsBlank(c) || c == u'\x1A' || c == u'\0'; });
        if (filler || line == SeparatorText())
            return false;
        if (ClassifyHeader(TrimBlankView(line)) != HeaderKind::None)
            return false;
        // Not yet known to be UTF-8 or not: a header in either is no line to read.
        return m_encodingKnown || utf8HeaderOf(m_reader.rawLine()) == HeaderKind::None;
    }

    void scan()
    {
        std::int32_t blockCounter = 0;
        nextLine();
        do {
            if (m_reader.line() == SeparatorText()) {
                if (++blockCounter > kTeamCount) {
                    m_notes.UnreadBlockLine = m_reader.lineNumber();
                    return;
                }
                readBlock(blockCounter);
            } else {
                noteBeforeBlocks();
                nextLine();
            }
        } while (!m_reader.isEndMarker());
    }

    // Before the first separator: a team's header there means its separator went missing.
    void noteBeforeBlocks()
    {
        if (SectionOpenedBy(ClassifyHeader(TrimBlankView(m_reader.line()))) != nullptr)
            m_notes.Blocks[0].HeaderTwice = true;
        else
            noteNearMiss(0);
    }

    // A line that block n (0: before the first separator) passes over, kept when it nearly is the
    // separator or the header of a section that has not opened yet: should that separator or
    // section turn out missing, it is what the player probably meant.
    void noteNearMiss(int n)
    {
        const std::u16string &line = m_reader.line();
        if (TrimBlankView(line).empty() || m_reader.isEndMarker())
            return;
        BlockNotes &block = m_notes.Blocks[static_cast<std::size_t>(n)];
        block.LastPassedLine = m_reader.lineNumber();
        if (std::optional<Finding> separator = SeparatorNearMiss(line)) {
            noteSeparatorLike(block, std::move(*separator));
            return;
        }
        if (n == 0)
            return;
        noteHeaderLikes(block.HeaderLikes, block, line, n);
        // Read before the encoding is known: the same line in UTF-8 too, should the file turn out
        // to be UTF-8.
        if (!m_encodingKnown && !isAscii(m_reader.rawLine()))
            noteHeaderLikes(m_utf8HeaderLikes[static_cast<std::size_t>(n)], block,
                detail::DecodeUtf8Line(m_reader.rawLine()), n);
    }

    // Each text once; where there are too many, the farthest from the separator gives way.
    void noteSeparatorLike(BlockNotes &block, Finding nearMiss)
    {
        const std::size_t hash = std::hash<std::u16string_view> {}(m_reader.line());
        std::vector<SeparatorLike> &likes = block.SeparatorLikes;
        if (std::any_of(likes.begin(), likes.end(),
                [&](const SeparatorLike &like) { return like.TextHash == hash; }))
            return;
        nearMiss.line = m_reader.lineNumber();
        if (likes.size() < BlockNotes::kSeparatorLikeLimit) {
            likes.push_back({std::move(nearMiss), hash});
            return;
        }
        const auto farthest
            = std::max_element(likes.begin(), likes.end(), [](const auto &a, const auto &b) {
                  return SeparatorDistance(a.NearMiss) < SeparatorDistance(b.NearMiss);
              });
        if (SeparatorDistance(nearMiss) < SeparatorDistance(farthest->NearMiss))
            *farthest = {std::move(nearMiss), hash};
    }

    // The first line like each header still to open, unless a later one differs in its blanks
    // alone: a column guide a player wrote above the header may differ from it in a label.
    void noteHeaderLikes(
        HeaderNearMisses &likes, const BlockNotes &block, std::u16string_view line, int n)
    {
        std::array<bool, TeamSections().size()> passed {};
        for (std::size_t i = 0; i < passed.size(); ++i)
            passed[i] = block.Opened[i] || (likes[i] && IsSpacingSlip(likes[i]->slip));
        if (std::all_of(passed.begin(), passed.end(), [](bool p) { return p; }))
            return;
        HeaderNearMisses found = HeaderNearMissesOf(line, passed);
        for (std::size_t i = 0; i < found.size(); ++i) {
            if (!found[i] || (likes[i] && !IsSpacingSlip(found[i]->slip)))
                continue;
            found[i]->line = m_reader.lineNumber();
            found[i]->team = n;
            likes[i] = std::move(found[i]);
        }
    }

    void readBlock(int n)
    {
        TeamData &team = m_table.team(n);
        TeamOrigin &origin = m_table.Origins[static_cast<std::size_t>(n - 1)];
        origin.SeparatorLine = m_reader.lineNumber();
        // A section whose last record was just read in full: data rows after it are passed over.
        bool full = false;
        SectionId fullSection = SectionId::Fielders;
        BlockNotes &block = m_notes.Blocks[static_cast<std::size_t>(n)];
        nextLine();
        for (;;) {
            if (m_reader.line() == SeparatorText())
                return;
            const HeaderKind header = headerOf();
            if (header == HeaderKind::None) {
                if (full && isDataRow())
                    noteUnreadRow(n, fullSection);
                noteNearMiss(n);
            } else {
                full = false;
            }
            if (const Section *section = SectionOpenedBy(header)) {
                bool &opened = block.Opened[PlaceOf(section->id)];
                block.HeaderTwice = block.HeaderTwice || opened;
                opened = true;
                m_notes.TeamHeader00Seen
                    = m_notes.TeamHeader00Seen || header == HeaderKind::TeamLine00;
                if (section->records == 1) {
                    readLine(n, *section, team, origin);
                } else {
                    full = readRecords(n, *section, team, origin);
                    fullSection = section->id;
                }
            } else if (header != HeaderKind::None) {
                noteOlderHeader(header);
            }
            if (m_reader.isEndMarker()) {
                noteEndBetweenSections(n, block.Opened);
                return;
            }
            nextLine();
        }
    }

    // A file that ends inside block n, before all its sections opened, ends where the first of
    // them still to come was to read its first record.
    void noteEndBetweenSections(int n, std::span<const bool> opened)
    {
        const auto next = std::find(opened.begin(), opened.end(), false);
        if (next != opened.end())
            noteEarlyEnd(n, TeamSections()[static_cast<std::size_t>(next - opened.begin())].id, 1);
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
        const HeaderKind utf8 = utf8HeaderOf(m_reader.rawLine());
        if (!IsJapaneseHeader(utf8))
            return header;
        useUtf8();
        return utf8;
    }

    void useUtf8()
    {
        m_encodingKnown = true;
        m_notes.Encoding = TextEncoding::Utf8;
        m_reader.useUtf8();
        for (const HeldLine &held : m_linesBeforeEncoding)
            storeRecord(SectionOf(held.section), m_table.team(held.team), 1,
                detail::DecodeUtf8Line(held.bytes));
        m_linesBeforeEncoding.clear();
        // Lines like headers, as they read in UTF-8.
        for (std::size_t n = 0; n < m_utf8HeaderLikes.size(); ++n) {
            for (std::size_t i = 0; i < TeamSections().size(); ++i) {
                std::optional<Finding> &like = m_notes.Blocks[n].HeaderLikes[i];
                std::optional<Finding> &utf8 = m_utf8HeaderLikes[n][i];
                if (utf8 && (!like || utf8->line <= like->line))
                    like = std::move(utf8);
            }
        }
        m_utf8HeaderLikes = {};
    }

    // Whether the current line is blank, in the file's own encoding. Until a Japanese header has
    // told the encoding (only the UNIFORM section, whose header is plain ASCII, can be read
    // before), a line of other bytes than ASCII may read otherwise as UTF-8 than as code page
    // 932: the first such header from it on, looked for ahead, tells which. Where none is found
    // within what the reader may hold, the line is code page 932 as before, and the UNIFORM
    // line is read again should a header show UTF-8 later.
    bool isBlank(int n)
    {
        if (!m_encodingKnown && !isAscii(m_reader.rawLine()))
            settleEncoding(n);
        return TrimBlankView(m_reader.line()).empty();
    }

    void settleEncoding(int n)
    {
        if (m_reader.lineNumber() <= m_lookedAheadTo)
            return; // seen ahead already, and no header
        headerOf(); // the line itself may be the header that tells
        if (m_encodingKnown)
            return;
        const std::optional<TextEncoding> ahead = encodingAhead(n);
        if (ahead == TextEncoding::Utf8)
            useUtf8();
        else
            m_encodingKnown = ahead.has_value();
    }

    // The encoding that the first Japanese header after the current line shows, in block n: the
    // header the reading would come to first, so the encoding it would decide. None when no
    // header comes before the reading would end, or before the look must stop; the lines looked
    // at then are not looked at again, so that reading stays linear in the file's length.
    std::optional<TextEncoding> encodingAhead(int n)
    {
        int blocks = n;
        bool ends = false;
        std::int32_t lines = 0;
        std::optional<TextEncoding> found;
        const LookAhead look = m_reader.lookAhead([&](std::string_view bytes) {
            ++lines;
            // The reading would end at a line of one zero byte, or at the thirteenth separator.
            // Every separator and header holds a ";", which is no part of another character in
            // either encoding.
            if (bytes == std::string_view("\0", 1))
                return ends = true;
            if (bytes.find(static_cast<char>(kCommentMark)) == std::string_view::npos)
                return false;
            // Decoded as the reader would for what matters here: separators and headers.
            const std::u16string line = cp932::decode(bytes);
            if (line == SeparatorText())
                return ends = ++blocks > kTeamCount;
            if (IsJapaneseHeader(ClassifyHeader(TrimBlankView(line))))
                found = TextEncoding::Cp932;
            else if (IsJapaneseHeader(utf8HeaderOf(bytes)))
                found = TextEncoding::Utf8;
            return found.has_value();
        });
        if (!found) {
            m_lookedAheadTo = ends || look == LookAhead::Ended
                ? INT32_MAX
                : m_reader.lineNumber() + std::min(lines, INT32_MAX - m_reader.lineNumber());
        }
        return found;
    }

    // A line that should have been a data row: not blank, no header, no comment.
    bool isDataRow() const
    {
        const std::u16string_view line = TrimBlankView(m_reader.line());
        return !line.empty() && line[0] != kCommentMark && !m_reader.isEndMarker();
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

    // What the current line is, when a section is about to take it as a record. A header may
    // show the encoding here too, before the line is stored.
    LineKind kindOfLine()
    {
        if (m_reader.line() == SeparatorText())
            return {.separator = true};
        const HeaderKind header = headerOf();
        const bool comment = header == HeaderKind::None
            && TrimBlankView(m_reader.line()).starts_with(kCommentMark);
        return {.header = header, .comment = comment};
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

    // Notes a data line taken as record `record` that holds `values`, another number than a
    // well-formed line of the section, for the report to explain the record's problems by.
    void noteRowShape(int n, const Section &section, int record, std::size_t values)
    {
        if (values == section.lineValues || m_reader.lineNumber() == 0
            || m_notes.RowShapes.size() >= ReadingNotes::kNoteLimit)
            return;
        const bool more = values > section.lineValues && values <= section.lineValues + 2;
        m_notes.RowShapes.push_back({m_reader.lineNumber(), n, section.id, record, values,
            more ? m_reader.line() : std::u16string()});
    }

    // Notes where the file ended, when it ends where section `section` of block n was to read
    // record `record`. A reading stopped at an overlong line is told as such instead.
    void noteEarlyEnd(int n, SectionId section, int record)
    {
        const bool atEnd = m_reader.isEndMarker() && m_reader.lineNumber() == 0;
        if (atEnd && m_notes.EndedInside.Line == 0 && m_reader.overlongLine() == 0)
            m_notes.EndedInside = {m_reader.linesRead(), n, section, record};
    }

    // The first non-blank line within the budget is the section's one data line.
    bool nextDataLine(int n, SectionId section)
    {
        for (int i = 0; i < kSingleLineBudget; ++i) {
            nextLine();
            noteEarlyEnd(n, section, 1);
            if (!isBlank(n)) {
                if (const LineKind kind = kindOfLine(); kind.opensSomething() || kind.comment)
                    noteTakenLine(n, section, 1, kind);
                return true;
            }
        }
        return false;
    }

    // The one data line of a single-line section.
    void readLine(int n, const Section &section, TeamData &team, TeamOrigin &origin)
    {
        if (!nextDataLine(n, section.id))
            return;
        const std::size_t values = storeRecord(section, team, 1, m_reader.line());
        LineOf(origin, section.id, 1) = m_reader.lineNumber();
        noteRowShape(n, section, 1, values);
        // Read before the encoding is known (only the UNIFORM section can be, as its header is
        // plain ASCII): kept to be read again should it turn out UTF-8. An ASCII line reads the
        // same either way, but still replaces what the team held before.
        if (!m_encodingKnown) {
            std::erase_if(m_linesBeforeEncoding,
                [&](const HeldLine &held) { return held.team == n && held.section == section.id; });
            if (!isAscii(m_reader.rawLine()))
                m_linesBeforeEncoding.push_back({n, section.id, std::string(m_reader.rawLine())});
        }
    }

    // Takes every non-blank line as the next record, whatever it holds, until the records are
    // full or 101 lines have passed. True when all the records came from data lines.
    bool readRecords(int n, const Section &section, TeamData &team, TeamOrigin &origin)
    {
        const auto store = [&](int record) {
            const std::size_t values = storeRecord(section, team, record, m_reader.line());
            LineOf(origin, section.id, record) = m_reader.lineNumber();
            noteRowShape(n, section, record, values);
        };
        int k = 0;
        bool cutShort = false;
        std::optional<std::size_t> shortfall;
        for (int lineCount = 0; k < section.records && lineCount <= kSectionLineBudget;
             ++lineCount) {
            nextLine();
            noteEarlyEnd(n, section.id, k + 1);
            if (isBlank(n))
                continue;
            if (cutShort) {
                store(++k);
                // The end of the file taken as records has no line to point at.
                if (shortfall && m_reader.lineNumber() != 0)
                    m_notes.TakenLines[*shortfall].LastLine = m_reader.lineNumber();
                continue;
            }
            const LineKind kind = kindOfLine();
            store(++k);
            if (kind.opensSomething() || kind.comment) {
                shortfall = noteTakenLine(n, section.id, k, kind);
                cutShort = kind.opensSomething();
            }
        }
        return k == section.records && !cutShort;
    }

    LineReader m_reader;
    TeamTable &m_table;
    ReadingNotes &m_notes;
    bool m_encodingKnown = false;
    // The last line that a look ahead for the encoding has seen without finding it.
    std::int32_t m_lookedAheadTo = 0;
    // Lines read while the encoding was unknown, as bytes, by team and section.
    struct HeldLine
    {
        int team;
        SectionId section;
        std::string bytes;
    };
    std::vector<HeldLine> m_linesBeforeEncoding;
    // By block, the lines like headers read while the encoding was unknown, as UTF-8.
    std::array<HeaderNearMisses, kTeamCount + 1> m_utf8HeaderLikes {};
};

} // namespace

// Reads until the scan is over; what follows the twelfth block is never read. The raw bytes are
// watched on the way for what a text file never holds.
void detail::ReadTeamChunks(ChunkSource source, TeamTable &table)
{
    constexpr std::size_t kHeadSize = 16;
    std::string head;
    bool zeroBytes = false;
    ChunkSource watched = [&](std::span<char> buffer) {
        const std::size_t count = source(buffer);
        const std::string_view bytes(buffer.data(), count);
        if (head.size() < kHeadSize)
            head += bytes.substr(0, kHeadSize - head.size());
        zeroBytes = zeroBytes || bytes.find('\0') != std::string_view::npos;
        return count;
    };
    BlockScanner scanner(detail::OpenEncodedSource(std::move(watched)), table);
    scanner.run();
    OtherFileSigns &signs = table.Notes.OtherFile;
    const bool utf16 = table.Notes.Encoding == TextEncoding::Utf16LittleEndian
        || table.Notes.Encoding == TextEncoding::Utf16BigEndian;
    signs.ZeroBytes = zeroBytes && !utf16;
    signs.BinarySignature = HasBinarySignature(head);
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
