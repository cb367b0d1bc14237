#include "core/near_miss.h"

#include "text/token.h"
#include "text/trim.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <vector>

namespace didirade {
namespace {

constexpr std::u16string_view kMark(&kCommentMark, 1);

// How many hyphens more or less a separator typed by hand may have.
constexpr std::size_t kHyphenSlack = 5;

// The most labels of any header, the comment mark counted as one.
constexpr std::size_t kMostLabels = [] {
    std::size_t most = 0;
    for (const HeaderLine *header : layout::kKnownHeaders)
        most = std::max(most, header->labels.size() + 1);
    return most;
}();

// Whether the two texts hold the same characters once every blank is left out.
bool sameBlanksAside(std::u16string_view a, std::u16string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    for (;;) {
        while (i < a.size() && IsBlank(a[i]))
            ++i;
        while (j < b.size() && IsBlank(b[j]))
            ++j;
        if (i == a.size() || j == b.size())
            return i == a.size() && j == b.size();
        if (a[i++] != b[j++])
            return false;
    }
}

std::size_t blankRun(std::u16string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && IsBlank(text[end]))
        ++end;
    return end - at;
}

// The label of the header text that holds position `at`, or ends right before it.
std::u16string_view labelAt(std::u16string_view text, std::size_t at)
{
    std::size_t start = at;
    while (start > 0 && !IsBlank(text[start - 1]))
        --start;
    std::size_t end = start;
    while (end < text.size() && !IsBlank(text[end]))
        ++end;
    return text.substr(start, end - start);
}

// The first gap between characters where the line's blanks are not the header's, for a line that
// holds the header's characters.
Finding spacingSlip(std::u16string_view line, std::u16string_view header)
{
    std::size_t i = 0;
    std::size_t j = 0;
    for (;;) {
        while (i < line.size() && j < header.size() && !IsBlank(line[i]) && !IsBlank(header[j])) {
            ++i;
            ++j;
        }
        const std::u16string_view found = line.substr(i, blankRun(line, i));
        const std::u16string_view wanted = header.substr(j, blankRun(header, j));
        if (found != wanted || i == line.size() || j == header.size()) {
            Finding slip {.count = static_cast<std::int64_t>(found.size()),
                .expected = std::u16string(labelAt(header, j)),
                .expectedCount = static_cast<std::int64_t>(wanted.size())};
            if (wanted.empty())
                slip.slip = LineSlip::SpaceInLabel;
            else if (found.find(u'\t') != std::u16string_view::npos)
                slip.slip = LineSlip::TabForSpace;
            else if (found.find(u'\u3000') != std::u16string_view::npos)
                slip.slip = LineSlip::IdeographicSpaceForSpace;
            else
                slip.slip = LineSlip::Spacing;
            return slip;
        }
        i += found.size();
        j += wanted.size();
    }
}

// Edits that turn one label into the other, counted up to 3.
std::size_t editsBetween(std::u16string_view a, std::u16string_view b)
{
    constexpr std::size_t kMany = 3;
    if (std::max(a.size(), b.size()) - std::min(a.size(), b.size()) >= kMany)
        return kMany;
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return std::min(row[b.size()], kMany);
}

using Labels = std::span<const std::u16string_view>;

// The first place where the two lists of labels part.
std::size_t firstDifference(Labels a, Labels b)
{
    return static_cast<std::size_t>(
        std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

// Whether `longer` is `shorter` with one label more, at `at`.
bool oneMore(Labels longer, Labels shorter, std::size_t at)
{
    return longer.size() == shorter.size() + 1
        && std::equal(longer.begin() + static_cast<std::ptrdiff_t>(at) + 1, longer.end(),
            shorter.begin() + static_cast<std::ptrdiff_t>(at), shorter.end());
}

// A line's labels, split once for every header it is compared with: room for a label more than
// the most any header has, and for the comment mark written against the first label.
struct SplitLine
{
    std::u16string_view text;
    std::array<std::u16string_view, kMostLabels + 3> found;
    std::size_t count = 0;

    explicit SplitLine(std::u16string_view trimmed)
        : text(trimmed)
    {
        count = SplitTokens(trimmed, std::span(found).first(kMostLabels + 2));
        if (count > 0 && found[0].size() > 1 && found[0][0] == kCommentMark) {
            std::copy_backward(found.begin() + 1,
                found.begin() + static_cast<std::ptrdiff_t>(count),
                found.begin() + static_cast<std::ptrdiff_t>(count) + 1);
            found[1] = found[0].substr(1);
            found[0] = kMark;
            ++count;
        }
    }

    Labels labels() const { return std::span(found).first(count); }
};

// A label changed (or two, by two characters in all), added or missing.
std::optional<Finding> labelSlip(Labels labels, Labels header)
{
    if (labels.size() > header.size() + 1 || labels.size() + 1 < header.size())
        return std::nullopt; // most lines, data rows among them, are done with here
    const std::size_t at = firstDifference(labels, header);
    if (labels.size() == header.size()) {
        std::size_t differ = 0;
        std::size_t edits = 0;
        for (std::size_t i = at; i < labels.size() && differ <= 2; ++i) {
            if (labels[i] != header[i]) {
                ++differ;
                edits += editsBetween(labels[i], header[i]);
            }
        }
        if (differ == 1 || (differ == 2 && edits <= 2))
            return Finding {.value = std::u16string(labels[at]),
                .count = static_cast<std::int64_t>(differ),
                .slip = LineSlip::LabelChanged,
                .expected = std::u16string(header[at])};
    } else if (oneMore(labels, header, at)) {
        return Finding {.value = std::u16string(labels[at]),
            .slip = LineSlip::LabelAdded,
            .expected = at > 0 ? std::u16string(header[at - 1]) : std::u16string()};
    } else if (oneMore(header, labels, at)) {
        return Finding {.slip = LineSlip::LabelMissing, .expected = std::u16string(header[at])};
    }
    return std::nullopt;
}

// A header as the comparisons want it: its text, and its labels after the comment mark.
struct KnownHeader
{
    HeaderKind kind;
    std::u16string text;
    std::vector<std::u16string_view> labels;
};

const std::vector<KnownHeader> &knownHeaders()
{
    static const std::vector<KnownHeader> headers = [] {
        std::vector<KnownHeader> made;
        for (const HeaderLine *header : layout::kKnownHeaders) {
            KnownHeader &known = made.emplace_back(
                KnownHeader {header->kind, std::u16string(TrimBlankView(HeaderText(*header))), {}});
            known.labels.push_back(kMark);
            for (const HeaderLabel &label : header->labels)
                known.labels.push_back(label.text);
        }
        return made;
    }();
    return headers;
}

std::optional<Finding> slipFrom(const SplitLine &line, const KnownHeader &header)
{
    if (sameBlanksAside(line.text, header.text))
        return spacingSlip(line.text, header.text);
    return labelSlip(line.labels(), header.labels);
}

} // namespace

std::optional<Finding> SeparatorNearMiss(std::u16string_view line)
{
    const SeparatorLine &separator = layout::kSeparator;
    const std::u16string_view trimmed = TrimBlankView(line);
    if (trimmed.size() < 2 || trimmed[0] != separator.lead
        || trimmed.find_first_not_of(separator.fill, 1) != std::u16string_view::npos)
        return std::nullopt;
    // A line of far fewer or far more hyphens is drawn for looks, not typed as a separator.
    const std::size_t fill = trimmed.size() - 1;
    if (std::max(fill, separator.fillCount) - std::min(fill, separator.fillCount) > kHyphenSlack)
        return std::nullopt;
    Finding found {.kind = FindingKind::SeparatorNearMiss};
    if (fill != separator.fillCount) {
        found.slip = LineSlip::HyphenCount;
        found.count = static_cast<std::int64_t>(fill);
        found.expectedCount = static_cast<std::int64_t>(separator.fillCount);
        return found;
    }
    const bool before = trimmed.data() != line.data();
    const bool after = trimmed.data() + trimmed.size() != line.data() + line.size();
    if (!before && !after)
        return std::nullopt;
    found.slip = before && after ? LineSlip::BlanksAround
        : before                 ? LineSlip::LeadingBlanks
                                 : LineSlip::TrailingBlanks;
    return found;
}

HeaderNearMisses HeaderNearMissesOf(std::u16string_view line, std::span<const bool> passed)
{
    HeaderNearMisses found;
    const std::u16string_view trimmed = TrimBlankView(line);
    if (trimmed.empty() || ClassifyHeader(trimmed) != HeaderKind::None)
        return found;
    const SplitLine split(trimmed);
    for (const Section &section : TeamSections()) {
        const std::size_t place = PlaceOf(section.id);
        if (place < passed.size() && passed[place])
            continue;
        std::optional<Finding> &best = found[place];
        // Of a section's two headers, the one the line differs from only in its blanks.
        for (const KnownHeader &header : knownHeaders()) {
            if (header.kind != section.header->kind)
                continue;
            std::optional<Finding> slip = slipFrom(split, header);
            if (slip && (!best || (IsSpacingSlip(slip->slip) && !IsSpacingSlip(best->slip))))
                best = std::move(slip);
        }
        if (best) {
            best->kind = FindingKind::HeaderNearMiss;
            best->section = section.id;
            best->header = section.header->kind;
        }
    }
    return found;
}

} // namespace didirade
