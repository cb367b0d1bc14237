// Sets a key in any INI bytes, in memory, and traps unless the key reads back as the value and
// every other line of the file is still there, byte for byte and in order.
#include "settings/ini_file.h"
#include "text/cp932.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace didirade;

void require(bool holds)
{
    if (!holds)
        __builtin_trap();
}

// A line as the INI reader splits them: its bytes and its own line end (CR LF, LF, CR or none).
struct Line
{
    std::string_view content;
    std::string_view ending;

    bool operator==(const Line &) const = default;
};

std::vector<Line> splitLines(std::string_view bytes)
{
    std::vector<Line> lines;
    while (!bytes.empty()) {
        const std::size_t stop = bytes.find_first_of("\r\n");
        if (stop == std::string_view::npos) {
            lines.push_back({bytes, {}});
            break;
        }
        const bool crLf = bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n';
        const std::size_t end = stop + (crLf ? 2 : 1);
        lines.push_back({bytes.substr(0, stop), bytes.substr(stop, end - stop)});
        bytes.remove_prefix(end);
    }
    return lines;
}

constexpr std::u16string_view kLineBreakers(u"\r\n\0", 3);

constexpr bool isIniBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

// Whether a name survives being written on a line of its own kind and read back. The line cannot
// hold a line end or a NUL, the reader trims blanks, a header ends at "]", a key at "=", and a
// line starting with ";" or "[" is a comment or a header, not a key.
bool isHoldableName(std::u16string_view name, std::u16string_view stoppers)
{
    return !name.empty() && !isIniBlank(name.front()) && !isIniBlank(name.back())
        && name.find_first_of(kLineBreakers) == std::u16string_view::npos
        && name.find_first_of(stoppers) == std::u16string_view::npos;
}

bool isHoldableSection(std::u16string_view name)
{
    return isHoldableName(name, u"]");
}

bool isHoldableKey(std::u16string_view name)
{
    return isHoldableName(name, u"=") && name.front() != u';' && name.front() != u'[';
}

// What reading the value back gives: it stops at the first line end or NUL.
std::u16string readBack(std::u16string_view value)
{
    return cp932::decode(cp932::encode(value.substr(0, value.find_first_of(kLineBreakers))));
}

// Takes up to `length` bytes off the front of `input`.
std::string_view take(std::string_view &input, std::size_t length)
{
    const std::string_view part = input.substr(0, length);
    input.remove_prefix(part.size());
    return part;
}

// The key was there: its line alone changed, and kept its line end.
void checkReplaced(const std::vector<Line> &before, const std::vector<Line> &after,
    std::u16string_view section, std::u16string_view key)
{
    require(after.size() == before.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (after[i] == before[i])
            continue;
        ++changed;
        require(after[i].ending == before[i].ending);
        // The line replaced was a line of that key.
        const std::string alone
            = "[" + cp932::encode(section) + "]\n" + std::string(before[i].content);
        require(ini::findValue(alone, section, key).has_value());
    }
    require(changed <= 1);
}

// The key was missing: one key line came in, after a section header when there was none, and the
// last line may have got a line end; all with the file's line end (CR LF for a lone CR before an
// empty LF line).
void checkInserted(const std::vector<Line> &before, const std::vector<Line> &after)
{
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    const auto sameFromEnd = [&](std::size_t k) {
        return before[before.size() - 1 - k] == after[after.size() - 1 - k];
    };
    std::size_t tail = 0;
    while (head + tail < shorter && sameFromEnd(tail))
        ++tail;
    const std::size_t lost = before.size() - head - tail;
    const std::size_t gained = after.size() - head - tail;
    const std::string_view lineEnd
        = before.empty() || before.front().ending.empty() ? "\r\n" : before.front().ending;

    require(lost <= 1);
    if (lost == 1) {
        require(head == before.size() - 1 && before[head].ending.empty());
        require(after[head].content == before[head].content);
    }
    require(gained >= lost + 1 && gained <= lost + 2);
    for (std::size_t i = head; i < head + gained; ++i) {
        // A lone CR just before an LF would join it, so such a line ends in CR LF instead.
        const bool beforeLf
            = i + 1 < after.size() && after[i + 1].content.empty() && after[i + 1].ending == "\n";
        require(after[i].ending == (lineEnd == "\r" && beforeLf ? "\r\n" : lineEnd));
    }
}

} // namespace

// Three bytes give the lengths of the section, the key and the value, whose bytes follow in that
// order; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 3)
        return 0;
    std::string_view input(reinterpret_cast<const char *>(data + 3), size - 3);
    const std::u16string section = cp932::decode(take(input, data[0]));
    const std::u16string key = cp932::decode(take(input, data[1]));
    const std::u16string value = cp932::decode(take(input, data[2]));
    const std::string_view file = input;

    // Reading takes any names, even those that no line could hold.
    const bool hadKey = ini::findValue(file, section, key).has_value();
    if (!isHoldableSection(section) || !isHoldableKey(key))
        return 0;

    // Names and value come from code page 932 bytes, so each has a form there and is written.
    const std::optional<std::string> written = ini::withValue(file, section, key, value);
    require(written.has_value());
    const std::string &out = *written;
    require(ini::findValue(out, section, key) == readBack(value));

    const std::vector<Line> before = splitLines(file);
    const std::vector<Line> after = splitLines(out);
    if (hadKey)
        checkReplaced(before, after, section, key);
    else
        checkInserted(before, after);
    return 0;
}
