/*
 * Converts between UTF-16 and UTF-8 one code point at a time and puts U+FFFD in place of lone
 * surrogates and broken byte sequences instead of failing. ToUtf8 combines surrogate pairs before
 * encoding with AppendUtf8; FromUtf8 decodes and checks each sequence, then re-encodes it through
 * appendUtf16.
 */
#include "text/utf8.h"

#include <cstdint>

namespace didirade {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

} // namespace

void AppendUtf8(char32_t c, std::string &out)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // In two bytes U+00E9 becomes C3 A9: the top 5 bits follow C0 and the low 6 bits follow
        // 80.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

namespace {

void appendUtf16(char32_t c, std::u16string &out)
{
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        // Beyond the basic plane, the code minus 0x10000 splits into two 10-bit halves: U+1F642
        // gives D83D DE42.
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

} // namespace

std::string ToUtf8(std::u16string_view text)
{
    std::string out;
    // A single UTF-16 unit never needs more than three bytes, and a pair's two units need four.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            c = CombineSurrogates(text[i], text[i + 1]);
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            c = kReplacement;
        }
        AppendUtf8(c, out);
    }
    return out;
}

std::u16string FromUtf8(std::string_view text)
{
    std::u16string out;
    // Each input byte yields at most one UTF-16 unit, so this reserve is enough.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1Fu;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0Fu;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07u;
            minimum = 0x10000;
        }
        // A continuation byte or an unknown lead leaves length at 0; a sequence cut off by the end
        // of the text also fails.
        bool ok = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; ok && k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            ok = (b & 0xC0) == 0x80;
            c = c << 6 | (b & 0x3Fu);
        }
        // Rejects overlong forms, codes above U+10FFFF and encoded surrogates; C0 80 decodes to 0
        // but would need at least 0x80.
        ok = ok && c >= minimum && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        if (!ok) {
            out.push_back(static_cast<char16_t>(kReplacement));
            // Only the lead byte is consumed, so the bytes after it are read again as possible
            // leads.
            ++i;
            continue;
        }
        appendUtf16(c, out);
        i += length;
    }
    return out;
}

std::string PathUtf8(const std::filesystem::path &path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace didirade
