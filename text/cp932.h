// Code page 932 (Shift-JIS as Windows has it): the character of a byte or a double-byte code,
// and whole texts in both directions. Every byte value decodes to some character and every
// character encodes to some bytes, so no conversion here can fail.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace didirade::cp932 {

/// Stands for a double-byte code that code page 932 leaves undefined (KATAKANA MIDDLE DOT,
/// itself two bytes wide, so an undefined code keeps its width).
inline constexpr char16_t kUndefinedChar = u'\u30FB';

/// 81–9F and E0–FC: the first byte of a double-byte character.
constexpr bool isLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

/// The character of one byte standing alone. The bytes that code page 932 does not define keep
/// a character of their own: 80 → U+0080, A0 → U+F8F0, FD/FE/FF → U+F8F1/U+F8F2/U+F8F3.
char16_t singleByteChar(unsigned char byte);

/// The character of a double-byte code (lead × 256 + trail), or kUndefinedChar.
char16_t doubleByteChar(std::uint16_t code);

/// The tables behind singleByteChar and doubleByteChar, for loops that decode byte by byte.
struct DecodeTables
{
    const char16_t *single; ///< indexed by the byte
    const char16_t *doubles; ///< indexed by the code minus 0x8000
};
const DecodeTables &decodeTables();

/// Whether the character has a code page 932 form, so that encode() writes it and not "?". A
/// surrogate, which is half of a character outside the basic plane, has none.
bool canEncode(char16_t c);

/// The character that code page 932 reads from the bytes that other converters give `c` (the
/// platform converter's one-way mappings: U+301C WAVE DASH goes to 81 60, which code page 932
/// reads as U+FF5E, U+00A5 YEN SIGN to 5C, and seven more); any other character as it is. Text
/// from today's editors comes in with these.
char16_t ownCharacter(char16_t c);

/// The bytes of the text; a character without a code page 932 form becomes "?".
std::string encode(std::u16string_view text);
void appendEncoded(std::u16string_view text, std::string &out);

/// The number of bytes encode() writes for the text.
std::int32_t encodedLength(std::u16string_view text);

/// The text of the bytes. A lead byte takes the byte after it as its trail, whatever it is; a
/// lead byte at the very end decodes to kUndefinedChar.
std::u16string decode(std::string_view bytes);

} // namespace didirade::cp932
