/*
 * Reads and edits INI text kept as code page 932 bytes. lineAt splits lines on CR, LF or CR LF,
 * and parse decodes each line and sorts it into a section header, a key or other. locate walks the
 * lines to find the first section whose name matches, ignoring ASCII case, and then the key inside
 * it. findValue hands back that key's value. withValue rebuilds the bytes with the key line
 * replaced, inserted into its section, or appended under a new header, copying every other byte as
 * it was; canWrite is checked first, so nothing is built when a character cannot be encoded.
 */
#include "settings/ini_file.h"

#include "text/cp932.h"
#include "text/utf8.h"

namespace didirade::ini {
namespace {

struct Line
{
    std::size_t begin = 0;
    std::string_view content; // without its line end
    std::string_view ending; // "\r\n", "\n", "\r", or empty for a last line without one

    std::size_t contentEnd() const { return begin + content.size(); }
    std::size_t end() const { return contentEnd() + ending.size(); }
};

// Example: for "a\r\nb" from 0, stop is 1 and CR LF follows, so content is "a", ending is "\r\n",
// and the next line begins at 3 with content "b" and an empty ending.
Line lineAt(std::string_view bytes, std::size_t begin)
{
    const std::size_t stop = bytes.find_first_of("\r\n", begin);
    if (stop == std::string_view::npos)
        return {begin, bytes.substr(begin), {}};
    const bool crLf = bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n';
    return {begin, bytes.substr(begin, stop - begin), bytes.substr(stop, crLf ? 2 : 1)};
}

enum class Kind { Other, Section, Key };

struct Entry
{
    Kind kind = Kind::Other;
    std::u16string name;
    std::u16string value;
};

constexpr bool isIniBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

std::u16string_view trimmed(std::u16string_view text)
{
    while (!text.empty() && isIniBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isIniBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isQuoted(std::u16string_view text)
{
    return text.size() >= 2 && text.front() == u'"' && text.back() == u'"';
}

std::u16string_view unquoted(std::u16string_view text)
{
    return isQuoted(text) ? text.substr(1, text.size() - 2) : text;
}

// Lines that are blank, start with ';', have '[' but no ']', or have no '=' or an empty name all
// come back as Kind::Other and are never matched.
Entry parse(std::string_view content)
{
    // Cut on the bytes: a lead byte before a NUL would otherwise take it as its trail.
    const std::u16string text = cp932::decode(content.substr(0, content.find('\0')));
    const std::u16string_view rest = trimmed(text);
    if (rest.empty() || rest.front() == u';')
        return {};
    if (rest.front() == u'[') {
        const std::size_t close = rest.find(u']');
        if (close == std::u16string_view::npos)
            return {};
        // Anything after the first ']' is ignored: "[ Main ]x" is section "Main".
        return {Kind::Section, std::u16string(trimmed(rest.substr(1, close - 1))), {}};
    }
    const std::size_t equals = rest.find(u'=');
    if (equals == std::u16string_view::npos)
        return {};
    const std::u16string_view name = trimmed(rest.substr(0, equals));
    if (name.empty())
        return {};
    // Only one pair of outer quotes is removed after trimming: ` "a b" ` reads as `a b`, and
    // `""x""` reads as `"x"`.
    return {Kind::Key, std::u16string(name),
        std::u16string(unquoted(trimmed(rest.substr(equals + 1))))};
}

constexpr char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Only A to Z fold, so full-width or other non-ASCII letters must match exactly.
bool sameName(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

// Where a key stands: the first section of the name, its last key line so far, and the key.
struct Location
{
    std::optional<Line> header;
    std::optional<Line> lastKey;
    std::optional<Line> key;
    std::u16string value;
};

// The scan stops at the next header of any name, so a later section with the same name is never
// searched. lastKey is the last key line seen before the match or the section's end, and it is
// where withValue inserts a missing key.
Location locate(std::string_view bytes, std::u16string_view section, std::u16string_view key)
{
    Location found;
    for (std::size_t begin = 0; begin < bytes.size();) {
        const Line line = lineAt(bytes, begin);
        begin = line.end();
        Entry entry = parse(line.content);
        if (!found.header) {
            if (entry.kind == Kind::Section && sameName(entry.name, section))
                found.header = line;
            continue;
        }
        if (entry.kind == Kind::Section)
            break;
        if (entry.kind != Kind::Key)
            continue;
        found.lastKey = line;
        if (sameName(entry.name, key)) {
            found.key = line;
            found.value = std::move(entry.value);
            break;
        }
    }
    return found;
}

// New lines follow the file's first line; a file without a line end gets CR LF.
std::string_view fileLineEnd(std::string_view bytes)
{
    const std::string_view first = lineAt(bytes, 0).ending;
    return first.empty() ? "\r\n" : first;
}

// A lone CR just before an LF would read as one CR LF with it and swallow the line that follows.
std::string_view endBefore(std::string_view bytes, std::size_t at, std::string_view lineEnd)
{
    return lineEnd == "\r" && at < bytes.size() && bytes[at] == '\n' ? "\r\n" : lineEnd;
}

// The part of a value that one line can hold.
std::u16string_view lineValue(std::u16string_view value)
{
    // A CR or LF would end the line early, and parse cuts at a NUL, so "ab\ncd" is stored as "ab".
    return value.substr(0, value.find_first_of(std::u16string_view(u"\r\n\0", 3)));
}

std::optional<char32_t> firstUnencodable(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (cp932::canEncode(text[i]))
            continue;
        // A surrogate pair is reported as one code point; a lone surrogate is reported as its own
        // unit.
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
            return CombineSurrogates(text[i], text[i + 1]);
        return text[i];
    }
    return std::nullopt;
}

// A value is stored so that reading it gives it back: quoted when trimming or unquoting would
// change it, and only up to what one line can hold.
std::string storedValue(std::u16string_view value)
{
    value = lineValue(value);
    // Example: " x" would lose its blank to trimming and `"x"` would lose its quotes, so both are
    // wrapped; `"x"` is stored as `""x""`, which trims and unquotes back to `"x"`.
    const bool needsQuotes = !value.empty()
        && (isIniBlank(value.front()) || isIniBlank(value.back()) || isQuoted(value));
    const std::string bytes = cp932::encode(value);
    return needsQuotes ? '"' + bytes + '"' : bytes;
}

} // namespace

std::optional<std::u16string> findValue(
    std::string_view fileBytes, std::u16string_view section, std::u16string_view key)
{
    Location found = locate(fileBytes, section, key);
    if (!found.key)
        return std::nullopt;
    return std::move(found.value);
}

std::optional<char32_t> unwritableCharacter(std::u16string_view value)
{
    return firstUnencodable(lineValue(value));
}

bool canWrite(std::u16string_view section, std::u16string_view key, std::u16string_view value)
{
    return !firstUnencodable(section) && !firstUnencodable(key) && !unwritableCharacter(value);
}

std::optional<std::string> withValue(std::string_view fileBytes, std::u16string_view section,
    std::u16string_view key, std::u16string_view value)
{
    if (!canWrite(section, key, value))
        return std::nullopt;
    const std::string keyLine = cp932::encode(key) + '=' + storedValue(value);
    const std::string_view lineEnd = fileLineEnd(fileBytes);
    const Location found = locate(fileBytes, section, key);

    std::string out;
    out.reserve(fileBytes.size() + keyLine.size() + section.size() + 8);
    if (found.key) {
        // Only the old content is swapped: the bytes from contentEnd keep the key line's own
        // ending and everything after it.
        out.append(fileBytes.substr(0, found.key->begin));
        out.append(keyLine);
        out.append(fileBytes.substr(found.key->contentEnd()));
        return out;
    }
    if (found.header) {
        // The new key goes right after the section's last key, so blank or comment lines that
        // follow it stay below; in a section without keys it goes right after the header.
        const Line &anchor = found.lastKey ? *found.lastKey : *found.header;
        out.append(fileBytes.substr(0, anchor.end()));
        // A last line with no ending gets one first, so the new key starts a line of its own.
        if (anchor.ending.empty())
            out.append(lineEnd);
        out.append(keyLine).append(endBefore(fileBytes, anchor.end(), lineEnd));
        out.append(fileBytes.substr(anchor.end()));
        return out;
    }
    out.append(fileBytes);
    // A file not ending in CR or LF gets a line end before the new header; an empty file becomes
    // just "[section]", the key line, and a CR LF after each.
    if (!fileBytes.empty() && fileBytes.back() != '\n' && fileBytes.back() != '\r')
        out.append(lineEnd);
    out.append("[").append(cp932::encode(section)).append("]").append(lineEnd);
    out.append(keyLine).append(lineEnd);
    return out;
}

} // namespace didirade::ini
