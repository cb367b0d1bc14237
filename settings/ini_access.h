// The settings file's three operations: read a text, read an integer, write a text. Every call
// reads the file afresh; the file's format is in ini_file.h.
#pragma once

#include "platform/file_error.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace didirade {

/// The whole value of the key, or `defaultText` when the file, the section or the key is missing
/// or the file cannot be read. A key present with an empty value gives an empty text.
std::u16string GetIniStr(std::u16string_view section, std::u16string_view key,
    std::u16string_view defaultText, const std::filesystem::path &file);

/// The key's value read as a decimal integer: blanks, an optional sign, then the leading digits
/// ("12abc" is 12, "abc" is 0). A missing or empty value reads `defaultText` the same way.
/// Throws std::overflow_error when the number lies outside -32768..32767.
std::int16_t GetIniInt(std::u16string_view section, std::u16string_view key,
    std::u16string_view defaultText, const std::filesystem::path &file);

/// Sets the key, creating the file and the section when missing and keeping every other line
/// byte for byte. The file is replaced whole or not at all, and read, changed and replaced while
/// no other program does the same in its folder; a file that exists but cannot be read is left
/// alone. Says why when the key could not be written.
std::optional<FileError> WriteIniStr(std::u16string_view section, std::u16string_view key,
    std::u16string_view value, const std::filesystem::path &file);

struct IniEntry
{
    std::u16string_view key;
    std::u16string_view value;
};

/// Sets several keys of one section as one change: the file gets all of them or none. Its bytes
/// are those that setting them one by one, in order, would give.
std::optional<FileError> WriteIniStrs(std::u16string_view section,
    std::span<const IniEntry> entries, const std::filesystem::path &file);

} // namespace didirade
