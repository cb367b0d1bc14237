#include "core/team_layout.h"

#include <iterator>

namespace didirade {
namespace {

// Made once: the reader compares every line that starts with ";" with them.
using KnownTexts = std::array<std::u16string, std::size(layout::kKnownHeaders)>;

const KnownTexts &knownTexts()
{
    static const KnownTexts texts = [] {
        KnownTexts made;
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = HeaderText(*layout::kKnownHeaders[i]);
        return made;
    }();
    return texts;
}

} // namespace

const std::u16string &SeparatorText()
{
    static const std::u16string text = std::u16string(1, layout::kSeparator.lead)
        + std::u16string(layout::kSeparator.fillCount, layout::kSeparator.fill);
    return text;
}

std::u16string HeaderText(const HeaderLine &line)
{
    std::u16string text {kCommentMark, u' '};
    for (const HeaderLabel &label : line.labels) {
        text += label.text;
        text.append(label.spacesAfter, u' ');
    }
    return text;
}

HeaderKind ClassifyHeader(std::u16string_view line)
{
    // Every header starts with the comment mark: most lines are done with at the first character.
    if (line.empty() || line[0] != kCommentMark)
        return HeaderKind::None;
    const KnownTexts &texts = knownTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (line == texts[i])
            return layout::kKnownHeaders[i]->kind;
    }
    return HeaderKind::None;
}

std::vector<std::size_t> OldColumnStarts(std::span<const OldItem> items)
{
    std::vector<std::size_t> starts;
    std::size_t at = 0;
    for (const OldItem &item : items) {
        starts.push_back(at);
        at += item.width + item.spacesAfter;
    }
    return starts;
}

} // namespace didirade
