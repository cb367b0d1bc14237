// INI text, read and edited as the whole file's bytes in code page 932.
//
// How a file reads:
// - Lines end in CR LF, LF or CR. A NUL byte ends its line's content: the rest of that line is
//   ignored.
// - "[name]" opens a section (blanks around the brackets and the name are ignored; text after
//   the first "]" is ignored). A "[" without a "]" is no header.
// - "key=value" is a key: blanks (space, tab) around the key and the value are ignored, and a
//   value in matching double quotes loses them. A line starting with ";" is a comment.
// - Names match without regard to ASCII case. Only the first section of a name counts, and in
//   it only the first key of a name; later ones are kept but never read.
// - Lines without "=", lines with an empty key and keys before the first section belong to no
//   key: they are never read and always kept.
// Any bytes read as some text, so a file that is not text reads as one without the key. Only text
// that code page 932 can hold is written: a character it has no form for is refused, never
// written as "?".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace didirade::ini {

/// The value of `key` in `section`, or nothing when the section or the key is missing. A key
/// present with an empty value gives an empty text.
std::optional<std::u16string> findValue(
    std::string_view fileBytes, std::u16string_view section, std::u16string_view key);

/// The first character of the value that withValue cannot write because code page 932 has no
/// form for it, as a code point (a surrogate pair is one character, a lone half is itself); only
/// the part of the value that is written counts (see withValue). Nothing when it can write it all.
std::optional<char32_t> unwritableCharacter(std::u16string_view value);

/// Whether withValue can set the key to the value: the section, the key and the value hold no
/// character that code page 932 has no form for.
bool canWrite(std::u16string_view section, std::u16string_view key, std::u16string_view value);

/// The file with `key` of `section` set to `value`; every other line keeps its bytes. The key's
/// line is replaced in place, keeping its line end. A missing key goes after the last key of its
/// section (or after the header), a missing section at the end of the file, with the file's line
/// end (that of its first line; CR LF when it has none, and CR LF for a lone CR that an LF
/// would follow). A value that would not read back as itself (blanks at its ends, or matching
/// double quotes) is written in double quotes; a value stops at its first CR, LF or NUL, which a
/// line cannot hold. Nothing when !canWrite(section, key, value), rather than a file that reads
/// back some other value.
std::optional<std::string> withValue(std::string_view fileBytes, std::u16string_view section,
    std::u16string_view key, std::u16string_view value);

} // namespace didirade::ini
