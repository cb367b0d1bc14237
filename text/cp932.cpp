// The tables are built once, on first use, from the C library's iconv with a few bulk calls;
// after that a character costs one table look-up. UCS-2 is built into the C library, so asking
// for it loads no converter module besides code page 932's own.
#include "text/cp932.h"

#include <array>
#include <cerrno>
#include <iconv.h>
#include <vector>

namespace didirade::cp932 {
namespace {

constexpr std::uint16_t kQuestionMark = 0x3F;

// Single bytes that code page 932 leaves undefined, and the private-use characters they keep.
constexpr std::array<std::pair<unsigned char, char16_t>, 5> kStrayBytes {{
    {0x80, u'\u0080'},
    {0xA0, u'\uF8F0'},
    {0xFD, u'\uF8F1'},
    {0xFE, u'\uF8F2'},
    {0xFF, u'\uF8F3'},
}};

constexpr bool isTrailByte(unsigned int byte)
{
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

struct Tables
{
    std::array<char16_t, 256> single {};
    std::vector<char16_t> doubles = std::vector<char16_t>(0x8000, kUndefinedChar); // code - 0x8000
    // For each UTF-16 unit: a single byte (< 0x100) or a double-byte code (>= 0x8100).
    std::vector<std::uint16_t> encoded = std::vector<std::uint16_t>(0x10000, kQuestionMark);
};

class Iconv
{
public:
    Iconv(const char *to, const char *from)
        : m_cd(iconv_open(to, from))
    { }
    ~Iconv()
    {
        if (valid())
            iconv_close(m_cd);
    }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts units of `unitSize` input bytes that each make exactly one unit of output. A unit
    // iconv refuses is reported to `refused` and skipped; the others go to `accepted` in order.
    template<typename Accepted, typename Refused>
    void convertUnits(std::string input, std::size_t unitSize, std::size_t outUnitMax,
        Accepted accepted, Refused refused)
    {
        std::string output(input.size() / unitSize * outUnitMax, '\0');
        std::size_t done = 0;
        while (done < input.size()) {
            char *in = input.data() + done;
            std::size_t inLeft = input.size() - done;
            char *out = output.data();
            std::size_t outLeft = output.size();
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
            const std::size_t rc = iconv(m_cd, &in, &inLeft, &out, &outLeft);
            const auto consumed = static_cast<std::size_t>(in - (input.data() + done));
            accepted(std::string_view(input).substr(done, consumed),
                std::string_view(output.data(), static_cast<std::size_t>(out - output.data())));
            done += consumed;
            if (rc == static_cast<std::size_t>(-1) && done < input.size()) {
                refused(std::string_view(input).substr(done, unitSize));
                done += unitSize;
            }
        }
    }

private:
    iconv_t m_cd;
};

unsigned char byteAt(std::string_view bytes, std::size_t i)
{
    return static_cast<unsigned char>(bytes[i]);
}

char16_t ucs2leAt(std::string_view bytes, std::size_t i)
{
    return static_cast<char16_t>(byteAt(bytes, i) | (byteAt(bytes, i + 1) << 8));
}

void buildDecoding(Tables &t, std::vector<std::uint16_t> &definedCodes)
{
    for (unsigned int b = 0; b < 0x80; ++b)
        t.single[b] = static_cast<char16_t>(b);
    for (unsigned int b = 0xA1; b <= 0xDF; ++b)
        t.single[b] = static_cast<char16_t>(0xFF61 + (b - 0xA1));
    for (const auto &[byte, ch] : kStrayBytes)
        t.single[byte] = ch;

    Iconv toUtf16("UCS-2LE", "CP932");
    if (!toUtf16.valid())
        return;

    // Half-width katakana as the platform has them (the formula above is only the fallback).
    std::string kana;
    for (unsigned int b = 0xA1; b <= 0xDF; ++b)
        kana.push_back(static_cast<char>(b));
    toUtf16.convertUnits(
        kana, 1, 2,
        [&](std::string_view in, std::string_view out) {
            for (std::size_t i = 0; i < in.size() && 2 * i + 1 < out.size(); ++i)
                t.single[byteAt(in, i)] = ucs2leAt(out, 2 * i);
        },
        [](std::string_view) {});

    // Every well-formed pair, one bulk call per lead byte.
    for (unsigned int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!isLeadByte(static_cast<unsigned char>(lead)))
            continue;
        std::string pairs;
        for (unsigned int trail = 0x40; trail <= 0xFC; ++trail) {
            if (!isTrailByte(trail))
                continue;
            pairs.push_back(static_cast<char>(lead));
            pairs.push_back(static_cast<char>(trail));
        }
        toUtf16.convertUnits(
            pairs, 2, 2,
            [&](std::string_view in, std::string_view out) {
                if (in.size() != out.size())
                    return; // not one character a pair: leave these codes undefined
                for (std::size_t i = 0; i < in.size(); i += 2) {
                    const auto code
                        = static_cast<std::uint16_t>(byteAt(in, i) << 8 | byteAt(in, i + 1));
                    const char16_t ch = ucs2leAt(out, i);
                    t.doubles[code - 0x8000u] = ch;
                    definedCodes.push_back(code);
                }
            },
            [](std::string_view) {});
    }
}

void buildEncoding(Tables &t, const std::vector<std::uint16_t> &definedCodes)
{
    for (unsigned int b = 0; b < 0x100; ++b) {
        if (b < 0x80 || (b >= 0xA1 && b <= 0xDF))
            t.encoded[t.single[b]] = static_cast<std::uint16_t>(b);
    }

    // Each character goes back to the code it came from. Where code page 932 has two codes for
    // one character, the platform's encoder picks one; only those few are asked of it.
    std::string twins;
    for (std::uint16_t code : definedCodes) {
        const char16_t ch = t.doubles[code - 0x8000u];
        std::uint16_t &slot = t.encoded[ch];
        if (slot == kQuestionMark && ch != u'?') {
            slot = code;
        } else if (slot >= 0x100 && slot != code) {
            twins.push_back(static_cast<char>(ch & 0xFF));
            twins.push_back(static_cast<char>(ch >> 8));
        }
    }
    Iconv toCp932("CP932", "UCS-2LE");
    if (toCp932.valid()) {
        toCp932.convertUnits(
            twins, 2, 2,
            [&](std::string_view in, std::string_view out) {
                if (in.size() != out.size())
                    return; // not two bytes a character: keep the first codes
                for (std::size_t i = 0; i < in.size(); i += 2) {
                    const auto code
                        = static_cast<std::uint16_t>(byteAt(out, i) << 8 | byteAt(out, i + 1));
                    const char16_t ch = ucs2leAt(in, i);
                    if (code >= 0x8000 && t.doubles[code - 0x8000u] == ch)
                        t.encoded[ch] = code;
                }
            },
            [](std::string_view) {});
    }
    for (const auto &[byte, ch] : kStrayBytes)
        t.encoded[ch] = byte;
}

const Tables &tables()
{
    static const Tables built = [] {
        Tables t;
        std::vector<std::uint16_t> definedCodes;
        buildDecoding(t, definedCodes);
        buildEncoding(t, definedCodes);
        return t;
    }();
    return built;
}

const DecodeTables &decodeTablesOf(const Tables &t)
{
    static const DecodeTables view {t.single.data(), t.doubles.data()};
    return view;
}

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

const DecodeTables &decodeTables()
{
    return decodeTablesOf(tables());
}

char16_t singleByteChar(unsigned char byte)
{
    return tables().single[byte];
}

char16_t doubleByteChar(std::uint16_t code)
{
    if (code < 0x8000)
        return kUndefinedChar;
    return tables().doubles[code - 0x8000u];
}

void appendEncoded(std::u16string_view text, std::string &out)
{
    const auto &encoded = tables().encoded;
    const std::size_t start = out.size();
    out.resize(start + 2 * text.size());
    char *p = out.data() + start;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A character outside the basic plane is one character, so one "?".
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1]))
            ++i;
        const std::uint16_t code = encoded[c];
        if (code >= 0x100)
            *p++ = static_cast<char>(code >> 8);
        *p++ = static_cast<char>(code & 0xFF);
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
}

std::string encode(std::u16string_view text)
{
    std::string out;
    appendEncoded(text, out);
    return out;
}

std::int32_t encodedLength(std::u16string_view text)
{
    const auto &encoded = tables().encoded;
    std::int32_t length = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1]))
            ++i;
        length += encoded[c] >= 0x100 ? 2 : 1;
    }
    return length;
}

std::u16string decode(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (!isLeadByte(b)) {
            text.push_back(singleByteChar(b));
        } else if (i + 1 < bytes.size()) {
            text.push_back(doubleByteChar(
                static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(bytes[i + 1]))));
            ++i;
        } else {
            text.push_back(kUndefinedChar);
        }
    }
    return text;
}

} // namespace didirade::cp932
