// Builds the code page 932 tables from the C library's iconv and writes them as C++ source
// (text/cp932_tables.cpp), so that the library needs no converter of its own at run time.
#include <gnu/libc-version.h>
#include <iconv.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr char16_t kUndefinedChar = u'\u30FB'; // as didirade::cp932::kUndefinedChar
constexpr std::uint16_t kQuestionMark = 0x3F;

// Single bytes that code page 932 leaves undefined, and the private-use characters they keep.
constexpr std::array<std::pair<unsigned char, char16_t>, 5> kStrayBytes {{
    {0x80, u'\u0080'},
    {0xA0, u'\uF8F0'},
    {0xFD, u'\uF8F1'},
    {0xFE, u'\uF8F2'},
    {0xFF, u'\uF8F3'},
}};

constexpr bool isLeadByte(unsigned int byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

constexpr bool isTrailByte(unsigned int byte)
{
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

struct Tables
{
    std::array<char16_t, 0x100> single {};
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
    // iconv refuses is skipped; the runs it accepts go to `accepted` in order.
    template<typename Accepted>
    void convertUnits(
        std::string input, std::size_t unitSize, std::size_t outUnitMax, Accepted accepted)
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
            if (rc == static_cast<std::size_t>(-1) && done < input.size())
                done += unitSize;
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

// Returns the double-byte codes that decode to one character, in code order.
std::vector<std::uint16_t> buildDecoding(Iconv &toUtf16, Tables &t)
{
    for (unsigned int b = 0; b < 0x80; ++b)
        t.single[b] = static_cast<char16_t>(b);
    for (unsigned int b = 0xA1; b <= 0xDF; ++b)
        t.single[b] = static_cast<char16_t>(0xFF61 + (b - 0xA1));
    for (const auto &[byte, ch] : kStrayBytes)
        t.single[byte] = ch;

    // Half-width katakana as the platform has them (the formula above is only the fallback).
    std::string kana;
    for (unsigned int b = 0xA1; b <= 0xDF; ++b)
        kana.push_back(static_cast<char>(b));
    toUtf16.convertUnits(kana, 1, 2, [&](std::string_view in, std::string_view out) {
        for (std::size_t i = 0; i < in.size() && 2 * i + 1 < out.size(); ++i)
            t.single[byteAt(in, i)] = ucs2leAt(out, 2 * i);
    });

    // Every well-formed pair, one bulk call per lead byte.
    std::vector<std::uint16_t> definedCodes;
    for (unsigned int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!isLeadByte(lead))
            continue;
        std::string pairs;
        for (unsigned int trail = 0x40; trail <= 0xFC; ++trail) {
            if (!isTrailByte(trail))
                continue;
            pairs.push_back(static_cast<char>(lead));
            pairs.push_back(static_cast<char>(trail));
        }
        toUtf16.convertUnits(pairs, 2, 2, [&](std::string_view in, std::string_view out) {
            if (in.size() != out.size())
                return; // not one character a pair: leave these codes undefined
            for (std::size_t i = 0; i < in.size(); i += 2) {
                const auto code
                    = static_cast<std::uint16_t>(byteAt(in, i) << 8 | byteAt(in, i + 1));
                t.doubles[code - 0x8000u] = ucs2leAt(out, i);
                definedCodes.push_back(code);
            }
        });
    }
    return definedCodes;
}

void buildEncoding(Iconv &toCp932, Tables &t, const std::vector<std::uint16_t> &definedCodes)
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
    toCp932.convertUnits(twins, 2, 2, [&](std::string_view in, std::string_view out) {
        if (in.size() != out.size())
            return; // not two bytes a character: keep the first codes
        for (std::size_t i = 0; i < in.size(); i += 2) {
            const auto code = static_cast<std::uint16_t>(byteAt(out, i) << 8 | byteAt(out, i + 1));
            const char16_t ch = ucs2leAt(in, i);
            if (code >= 0x8000 && t.doubles[code - 0x8000u] == ch)
                t.encoded[ch] = code;
        }
    });
    for (const auto &[byte, ch] : kStrayBytes)
        t.encoded[ch] = byte;
}

// Upper-case hexadecimal, at least `digits` wide.
std::string hex(std::size_t value, int digits)
{
    std::string text;
    while (value != 0 || digits > 0) {
        text.insert(text.begin(), "0123456789ABCDEF"[value % 16]);
        value /= 16;
        --digits;
    }
    return text;
}

// Sixteen values a line, with the code of the first one every 256 values to find a code by: the
// index plus `base`.
template<typename Value>
void writeTable(std::ostream &out, const char *type, const char *name, const Value *values,
    std::size_t count, std::size_t base, const char *note)
{
    out << "\n// " << note << "\nconstexpr std::array<" << type << ", 0x" << hex(count, 1) << "> "
        << name << " {{\n";
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 256 == 0)
            out << "    // " << hex(base + i, 4) << '\n';
        out << (i % 16 == 0 ? "    0x" : " 0x") << hex(values[i], 4)
            << (i % 16 == 15 ? ",\n" : ",");
    }
    out << "}};\n";
}

void writeSource(std::ostream &out, const Tables &t)
{
    out << "// Generated by scripts/make-cp932-tables from glibc " << gnu_get_libc_version()
        << " iconv (CP932 <-> UCS-2LE); do not edit.\n"
        << "// clang-format off\n"
        << "#include \"text/cp932_tables.h\"\n"
        << "\nnamespace didirade::cp932::detail {\n";
    writeTable(out, "char16_t", "kSingleByteChars", t.single.data(), t.single.size(), 0,
        "The character of each byte standing alone; 0 for a lead byte.");
    writeTable(out, "char16_t", "kDoubleByteChars", t.doubles.data(), t.doubles.size(), 0x8000,
        "The character of each double-byte code, indexed by the code minus 0x8000.");
    writeTable(out, "std::uint16_t", "kEncodedUnits", t.encoded.data(), t.encoded.size(), 0,
        "The byte (< 0x100) or double-byte code (>= 0x8100) of each UTF-16 unit; 0x3F for none.");
    out << "\n} // namespace didirade::cp932::detail\n"
        << "// clang-format on\n";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_cp932_tables OUTPUT.cpp\n";
        return 64;
    }
    Iconv toUtf16("UCS-2LE", "CP932");
    Iconv toCp932("CP932", "UCS-2LE");
    if (!toUtf16.valid() || !toCp932.valid()) {
        std::cerr << "make_cp932_tables: iconv has no CP932 converter\n";
        return 1;
    }
    Tables t;
    const std::vector<std::uint16_t> definedCodes = buildDecoding(toUtf16, t);
    buildEncoding(toCp932, t, definedCodes);
    // Code page 932 defines 7,915 characters and 1,880 user-defined ones; far fewer means the
    // converter is not the one these tables are meant to copy.
    if (definedCodes.size() < 9000) {
        std::cerr << "make_cp932_tables: iconv defines only " << definedCodes.size()
                  << " double-byte codes\n";
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary);
    writeSource(out, t);
    out.close();
    if (!out) {
        std::cerr << "make_cp932_tables: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
