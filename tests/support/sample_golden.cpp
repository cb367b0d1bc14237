/*
 * Builds the expected output of converting the sample by walking the golden file one CR LF line at
 * a time and putting in, by 1-based line number, the replacement text from the table the options
 * pick. Each table must be in ascending line order, fit inside the file, and differ from every
 * line it replaces; if not, the function returns an empty string so that no comparison can pass.
 */
#include "sample_golden.h"

#include "file_bytes.h"

#include <span>

namespace didirade::test {
namespace {

// A line of sample-old.txt that an option changes, in code page 932 bytes without its CR LF.
struct ChangedLine
{
    // Matched against a counter that starts at 1 for the file's first line; only the next unused
    // entry is ever compared, so entries must be in ascending order.
    int number; // 1-based
    std::string text;
};

// The options touch only the team line that holds the UNIFORM entries, and only in teams whose
// entries they rewrite. make_golden.py prints these lines; each was checked by hand.
const ChangedLine convertedUniform[] = {
    {3,
        "  \x96\xb6\x83\x96\x8b\x75\x83\x89\x83\x93\x83\x5e\x83\x93\x83\x59          "
        "\x83\x89\x83\x93\x83\x5e\x83\x93     \x96\xb6    lnt1lnt2   bgm01"},
    {87,
        "  \x92\xa9\x93\xe2\x83\x50\x83\x67\x83\x8b\x83\x59              "
        "\x83\x50\x83\x67\x83\x8b\x83\x59     \x93\xe2    ktl1ktlv   bgm03"},
    {171,
        "  \x96\x6b\x96\xa9\x83\x72\x81\x5b\x83\x52\x83\x93\x83\x59            "
        "\x83\x72\x81\x5b\x83\x52\x83\x93     \x96\xa9    bcn bcn2   bgm05"},
    {255,
        "  \x8e\xe1\x92\xaa\x83\x7e\x83\x58\x83\x67\x83\x89\x83\x8b\x83\x59          "
        "\x83\x7e\x83\x58\x83\x67\x83\x89     \x92\xaa    mst1mst2   bgm07"},
    {381,
        "  \x8c\x8e\x8a\xda\x83\x79\x83\x62\x83\x70\x81\x5b\x83\x59            "
        "\x83\x79\x83\x62\x83\x70\x81\x5b     \x8c\x8e    ppr1pprv   bgm10"},
    {423,
        "  \x89\x5f\x90\x9d\x96\xec\x83\x74\x83\x42\x83\x93\x83\x60\x83\x59          "
        "\x83\x74\x83\x42\x83\x93\x83\x60     \x90\x9d    FNCHFNCH2  bgm11"},
};

// No suffix that the conversion rewrites in this sample lies within the first three characters,
// so with both options the cut alone decides these lines.
const ChangedLine cutUniform[] = {
    {3,
        "  \x96\xb6\x83\x96\x8b\x75\x83\x89\x83\x93\x83\x5e\x83\x93\x83\x59          "
        "\x83\x89\x83\x93\x83\x5e\x83\x93     \x96\xb6    lnt lnt    bgm01"},
    {45,
        "  \x94\x92\x8d\xbb\x83\x77\x83\x8d\x83\x93\x83\x59              "
        "\x83\x77\x83\x8d\x83\x93\x83\x59     \x8d\xbb    HRN HRN    bgm02"},
    {87,
        "  \x92\xa9\x93\xe2\x83\x50\x83\x67\x83\x8b\x83\x59              "
        "\x83\x50\x83\x67\x83\x8b\x83\x59     \x93\xe2    ktl ktl    bgm03"},
    {129,
        "  \x93\x53\x83\x6d\x90\x58\x83\x41\x83\x93\x83\x72\x83\x8b\x83\x59          "
        "\x83\x41\x83\x93\x83\x72\x83\x8b     \x93\x53    ANV ANV    bgm04"},
    {171,
        "  \x96\x6b\x96\xa9\x83\x72\x81\x5b\x83\x52\x83\x93\x83\x59            "
        "\x83\x72\x81\x5b\x83\x52\x83\x93     \x96\xa9    bcn bcn    bgm05"},
    {213,
        "  \x97\x4d\x96\xd8\x83\x57\x83\x93\x83\x57\x83\x83\x81\x5b\x83\x59          "
        "\x83\x57\x83\x93\x83\x57\x83\x83     \x97\x4d    GNG GNG    bgm06"},
    {255,
        "  \x8e\xe1\x92\xaa\x83\x7e\x83\x58\x83\x67\x83\x89\x83\x8b\x83\x59          "
        "\x83\x7e\x83\x58\x83\x67\x83\x89     \x92\xaa    mst mst    bgm07"},
    {297,
        "  \x97\xce\x90\xec\x8c\xb4\x83\x4e\x83\x8d\x81\x5b\x83\x6f\x81\x5b\x83\x59        "
        "\x83\x4e\x83\x8d\x81\x5b\x83\x6f     \x97\xce    clv clv    bgm08"},
    {339,
        "  \x90\xaf\x8c\xa9\x91\xe4\x83\x4a\x83\x79\x83\x89\x81\x5b\x83\x59          "
        "\x83\x4a\x83\x79\x83\x89       \x90\xaf    CPL CPL    bgm09"},
    {381,
        "  \x8c\x8e\x8a\xda\x83\x79\x83\x62\x83\x70\x81\x5b\x83\x59            "
        "\x83\x79\x83\x62\x83\x70\x81\x5b     \x8c\x8e    ppr ppr    bgm10"},
    {423,
        "  \x89\x5f\x90\x9d\x96\xec\x83\x74\x83\x42\x83\x93\x83\x60\x83\x59          "
        "\x83\x74\x83\x42\x83\x93\x83\x60     \x90\x9d    FNC FNC    bgm11"},
    {465,
        "  \x90\xce\x8e\xeb\x89\x59\x83\x67\x83\x44\x81\x5b\x83\x4a\x83\x93\x83\x59        "
        "\xc4\xa9\xb0\xb6\xdd        \x89\x59    tcn tcn    bgm12"},
};

} // namespace

std::string ExpectedSampleConversion(const ConversionOptions &options)
{
    // cutUniform wins when both options are set; with neither option set the span is empty and the
    // golden bytes come back unchanged.
    const std::span<const ChangedLine> changes = options.cutUniform ? std::span(cutUniform)
        : options.convertUniform                                    ? std::span(convertedUniform)
                                 : std::span<const ChangedLine>();
    const std::string golden = ReadBytes(DataFile("sample-old.txt"));
    std::string expected;
    auto change = changes.begin();
    std::size_t start = 0;
    int number = 1;
    // Each pass takes one line ended by CR LF; bytes after the last CR LF are not a line here and
    // are appended unchanged after the loop.
    for (std::size_t end; (end = golden.find("\r\n", start)) != std::string::npos; ++number) {
        const std::string line = golden.substr(start, end - start);
        // Only the front of the table is compared, so an entry out of order or numbered past the
        // last line is never reached here and is caught after the loop.
        if (change != changes.end() && change->number == number) {
            // A replacement equal to the line it replaces would let a test pass even if the option
            // did nothing, so the whole result is discarded.
            if (change->text == line)
                return {};
            expected += change->text;
            ++change;
        } else {
            expected += line;
        }
        expected += "\r\n";
        // Skips the two bytes of CR LF: a line ending at index 40 makes the next line start at 42.
        start = end + 2;
    }
    // An entry left over means its number was out of order or beyond the file's last line.
    if (change != changes.end())
        return {};
    return expected + golden.substr(start);
}

} // namespace didirade::test
