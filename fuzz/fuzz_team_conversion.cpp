// Runs any bytes through the whole conversion in memory, as the converter does with a file, and
// traps when the check, the problem report and the older layout disagree.
#include "core/line_reader.h"
#include "core/notice_report.h"
#include "core/problem_report.h"
#include "core/team_check.h"
#include "core/team_reader.h"
#include "core/team_rules.h"
#include "core/team_table.h"
#include "core/team_writer.h"
#include "messages/finding_text.h"
#include "text/cp932.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace didirade;

// Every team prints 42 lines: 7 for its names and stadium, 3 for the manager, the fielders' 16
// between a header and a blank line, the pitchers' 12 likewise.
constexpr std::size_t kOldLayoutLines = 12 * 42;

// The writer counts a column's padding in 16 bits; no narrower value can overflow it.
constexpr std::int32_t kWidestFittingValue = 32768;

void require(bool holds)
{
    if (!holds)
        __builtin_trap();
}

std::size_t countOf(std::u16string_view text, char16_t c)
{
    std::size_t count = 0;
    for (const char16_t each : text)
        count += each == c ? 1 : 0;
    return count;
}

std::size_t countOf(std::string_view text, std::string_view part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size()))
        ++count;
    return count;
}

bool hasOverwideValue(const TeamTable &table)
{
    bool found = false;
    for (const TeamData &team : table.Teams) {
        ForEachText(team, [&](const std::u16string &text) {
            found = found || cp932::encodedLength(text) > kWidestFittingValue;
        });
    }
    return found;
}

// Each finding is one line of the message: a value shown in one must not break it.
void checkLines(const FindingList &findings)
{
    require(findings.items.size() <= FindingList::kLimit);
    require(findings.moreCount == 0 || findings.items.size() == FindingList::kLimit);
    const std::u16string text = FormatFindings(findings);
    const std::size_t lines = text.empty() ? 0 : countOf(text, u'\n') + 1;
    require(lines == findings.items.size() + (findings.moreCount > 0 ? 1 : 0));
}

// A code page 932 file decodes only to characters whose bytes read back as them, which is why only
// files in other encodings are searched for the others.
bool allWritable(const TeamTable &table)
{
    bool writable = true;
    for (const TeamData &team : table.Teams) {
        ForEachText(team, [&](const std::u16string &text) {
            for (const char16_t c : text)
                writable = writable && detail::ReadsBack(c);
        });
    }
    return writable;
}

// The problems are empty exactly when the input is accepted; the notices go with an accepted one.
void checkReport(const TeamTable &table, TeamCheckResult result)
{
    const FindingList problems = ListTeamProblems(table);
    const bool accepted = result == CheckValid && allWritable(table);
    require(problems.empty() == accepted);
    checkLines(problems);
    if (accepted)
        checkLines(ListReadingNotices(table));
    if (table.Notes.Encoding == TextEncoding::Cp932)
        require(allWritable(table));
}

} // namespace

// The first byte holds the two UNIFORM options (bit 0 converts the suffixes, bit 1 cuts the
// entries); the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool convertUniform = (data[0] & 1u) != 0;
    const bool cutUniform = (data[0] & 2u) != 0;
    const std::string_view bytes(reinterpret_cast<const char *>(data + 1), size - 1);

    // A table holds nearly 6,000 strings, close to 200 KB: too much for the stack under ASan.
    const auto table = std::make_unique<TeamTable>();
    ReadTeamBytes(bytes, *table);
    const TeamCheckResult result = CheckTeamTable(*table);
    checkReport(*table, result);
    if (result != CheckValid || !allWritable(*table))
        return 0;

    if (convertUniform)
        ConvertUniformSuffixes(*table);
    if (cutUniform)
        CutUniformEntries(*table);
    const OldTeamText old = FormatOldTeamText(*table);
    if (!old.overwide.empty()) {
        require(hasOverwideValue(*table) && old.bytes.empty());
        return 0;
    }
    require(countOf(old.bytes, "\r\n") == kOldLayoutLines);
    require(old.bytes.ends_with("\r\n"));
    return 0;
}
