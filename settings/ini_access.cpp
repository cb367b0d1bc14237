#include "settings/ini_access.h"

#include "settings/ini_file.h"
#include "text/file_replace.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace didirade {
namespace {

namespace fs = std::filesystem;

// The file's bytes; empty when it does not exist, nothing when it exists but cannot be read (a
// folder, a pipe, a read error), so that a write never replaces a file it could not see.
std::optional<std::string> readFile(const fs::path &file)
{
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found)
        return std::string();
    if (status.type() != fs::file_type::regular)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (in.bad())
        return std::nullopt;
    return bytes;
}

std::optional<std::u16string> findValue(
    std::u16string_view section, std::u16string_view key, const fs::path &file)
{
    const std::optional<std::string> bytes = readFile(file);
    if (!bytes)
        return std::nullopt;
    return ini::findValue(*bytes, section, key);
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

} // namespace

std::u16string GetIniStr(std::u16string_view section, std::u16string_view key,
    std::u16string_view defaultText, const fs::path &file)
{
    std::optional<std::u16string> value = findValue(section, key, file);
    return value ? std::move(*value) : std::u16string(defaultText);
}

std::int16_t GetIniInt(std::u16string_view section, std::u16string_view key,
    std::u16string_view defaultText, const fs::path &file)
{
    const std::optional<std::u16string> value = findValue(section, key, file);
    const std::int64_t number
        = leadingInteger(value && !value->empty() ? std::u16string_view(*value) : defaultText);
    if (number < std::numeric_limits<std::int16_t>::min()
        || number > std::numeric_limits<std::int16_t>::max())
        throw std::overflow_error("settings value outside the 16-bit range");
    return static_cast<std::int16_t>(number);
}

void WriteIniStr(std::u16string_view section, std::u16string_view key, std::u16string_view value,
    const fs::path &file)
{
    const std::optional<std::string> bytes = readFile(file);
    if (!bytes)
        return;
    // The caller goes on whatever happens; the old file stays whole when the replacement fails.
    [[maybe_unused]] const bool replaced
        = ReplaceFileContents(file, ini::withValue(*bytes, section, key, value));
}

} // namespace didirade
