#include "settings/ini_access.h"

#include "platform/change_lock.h"
#include "platform/file_replace.h"
#include "platform/input_file.h"
#include "settings/ini_file.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <variant>

namespace didirade {
namespace {

namespace fs = std::filesystem;

// The file's bytes; empty when it does not exist. A file that exists but cannot be read (a
// folder, a device, a read error) gives why instead, so that a write never replaces a file it
// could not see.
std::variant<std::string, FileError> readFile(const fs::path &file)
{
    InputFile in(file, InputFile::Kinds::FilesOnly);
    std::string bytes;
    char chunk[1 << 16];
    while (const std::size_t got = in.read(chunk))
        bytes.append(chunk, got);
    if (const auto &error = in.error())
        return error->fault == FileFault::Missing ? std::variant<std::string, FileError>() : *error;
    return bytes;
}

// Past this every value is out of range anyway; stopping here keeps long digit runs from
// overflowing the sum.
constexpr std::int64_t kSaturated = 1'000'000'000;

std::int64_t leadingInteger(std::u16string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const bool negative = i < text.size() && text[i] == u'-';
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    std::int64_t number = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        number = std::min(number * 10 + (text[i] - u'0'), kSaturated);
    return negative ? -number : number;
}

// A character the file cannot hold would be written as "?", and the key would read back as some
// other value without anyone knowing; such a write is refused before the file is touched.
std::optional<FileError> refuseUnwritable(
    std::u16string_view section, std::span<const IniEntry> entries, const fs::path &file)
{
    const bool writable = std::all_of(entries.begin(), entries.end(),
        [&](const IniEntry &entry) { return ini::canWrite(section, entry.key, entry.value); });
    if (writable)
        return std::nullopt;
    return FileError {
        .access = FileAccess::Write, .fault = FileFault::Other, .path = file, .systemCode = EILSEQ};
}

} // namespace

IniSnapshot::IniSnapshot(const fs::path &file)
{
    // A file that cannot be read has no keys to give, as one that does not exist.
    auto bytes = readFile(file);
    if (auto *text = std::get_if<std::string>(&bytes))
        m_bytes = std::move(*text);
}

std::u16string IniSnapshot::str(
    std::u16string_view section, std::u16string_view key, std::u16string_view defaultText) const
{
    std::optional<std::u16string> value = ini::findValue(m_bytes, section, key);
    return value ? std::move(*value) : std::u16string(defaultText);
}

std::int16_t IniSnapshot::integer(
    std::u16string_view section, std::u16string_view key, std::u16string_view defaultText) const
{
    const std::optional<std::u16string> value = ini::findValue(m_bytes, section, key);
    const std::int64_t number
        = leadingInteger(value && !value->empty() ? std::u16string_view(*value) : defaultText);
    if (number < std::numeric_limits<std::int16_t>::min()
        || number > std::numeric_limits<std::int16_t>::max())
        throw std::overflow_error("settings value outside the 16-bit range");
    return static_cast<std::int16_t>(number);
}

std::u16string GetIniStr(std::u16string_view section, std::u16string_view key,
    std::u16string_view defaultText, const fs::path &file)
{
    return IniSnapshot(file).str(section, key, defaultText);
}

std::int16_t GetIniInt(std::u16string_view section, std::u16string_view key,
    std::u16string_view defaultText, const fs::path &file)
{
    return IniSnapshot(file).integer(section, key, defaultText);
}

std::optional<FileError> WriteIniStr(std::u16string_view section, std::u16string_view key,
    std::u16string_view value, const fs::path &file)
{
    const IniEntry entry {key, value};
    return WriteIniStrs(section, std::span(&entry, 1), file);
}

std::optional<FileError> WriteIniStrs(
    std::u16string_view section, std::span<const IniEntry> entries, const fs::path &file)
{
    if (auto error = refuseUnwritable(section, entries, file))
        return error;
    // Read, change and replace as one step, so that two programs saving at once keep each
    // other's keys.
    const ChangeLock lock(file);
    if (lock.error())
        return lock.error();
    auto bytes = readFile(file);
    if (const auto *error = std::get_if<FileError>(&bytes))
        return *error;
    std::string &text = std::get<std::string>(bytes);
    for (const IniEntry &entry : entries)
        text = *ini::withValue(text, section, entry.key, entry.value); // each one checked above
    // The old file stays whole when the replacement fails.
    return ReplaceFileContents(file, text);
}

} // namespace didirade
