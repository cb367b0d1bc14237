// The settings file's operations: read texts and integers, all from one reading of the file or
// each from a reading of its own, and write texts. The file's format is in ini_file.h.
#pragma once

#include "platform/file_error.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace didirade {

/// The settings file as read at one moment, so that several keys come from the same bytes: a
/// save made after the reading, which replaces the file whole, changes none of them. The file is
/// read once, when this is made, and never created or changed.
class IniSnapshot
{
public:
    /// A missing file, or one that cannot be read, reads as an empty one, so every key gives its
    /// default.
    explicit IniSnapshot(const std::filesystem::path &file);

    /// The whole value of the key, or `defaultText` when the section or the key is missing. A key
    /// present with an empty value gives an empty text.
    std::u16string str(std::u16string_view section, std::u16string_view key,
        std::u16string_view defaultText) const;

    /// The key's value read as a decimal integer: blanks, an optional sign, then the leading
    /// digits ("12abc" is 12, "abc" is 0). A missing or empty value reads `defaultText` the same
    /// way. Throws std::overflow_error when the number lies outside -32768..32767.
    std::int16_t integer(std::u16string_view section, std::u16string_view key,
        std::u16string_view defaultText) const;

private:
    std::string m_bytes;
};

/// IniSnapshot(file).str(section, key, defaultText): the file read for this one key.
std::u16string GetIniStr(std::u16string_view section, std::u16string_view key,
    std::u16string_view defaultText, const std::filesystem::path &file);

/// IniSnapshot(file).integer(section, key, defaultText): the file read for this one key. Throws
/// std::overflow_error when the number lies outside -32768..32767.
std::int16_t GetIniInt(std::u16string_view section, std::u16string_view key,
    std::u16string_view defaultText, const std::filesystem::path &file);

/// Sets the key, creating the file and the section when missing and keeping every other line
/// byte for byte. The file is replaced whole or not at all, and read, changed and replaced while
/// no other program does the same to it (another program's change that lasts beyond about two
/// seconds makes this one fail as busy); a file that exists but cannot be read is left alone.
/// Says why when the key could not be written; a section, key or value holding a character
/// that the file cannot hold (see ini::canWrite) is refused with FileFault::Other and EILSEQ,
/// and nothing is written.
std::optional<FileError> WriteIniStr(std::u16string_view section, std::u16string_view key,
    std::u16string_view value, const std::filesystem::path &file);

struct IniEntry
{
    std::u16string_view key;
    std::u16string_view value;
};

/// Sets several keys of one section as one change: the file gets all of them or none. Its bytes
/// are those that setting them one by one, in order, would give. One entry that cannot be written
/// refuses them all, as WriteIniStr refuses it.
std::optional<FileError> WriteIniStrs(std::u16string_view section,
    std::span<const IniEntry> entries, const std::filesystem::path &file);

} // namespace didirade
