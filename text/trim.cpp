/*
 * Trims blanks by narrowing a view from each end. Only the functions that return strings copy;
 * TrimBlankView's result points into its argument.
 */
#include "text/trim.h"

namespace didirade {
namespace {

std::u16string_view trimLeft(std::u16string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    return text.substr(start);
}

std::u16string_view trimRight(std::u16string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    return text.substr(0, end);
}

} // namespace

std::u16string_view TrimBlankView(std::u16string_view text)
{
    // trimLeft empties an all-blank text, and trimRight then finds nothing to remove, so the
    // result is an empty view.
    return trimRight(trimLeft(text));
}

std::u16string TrimBlank(std::u16string_view text)
{
    return std::u16string(TrimBlankView(text));
}

std::u16string TrimBlankLeft(std::u16string_view text)
{
    return std::u16string(trimLeft(text));
}

std::u16string TrimBlankRight(std::u16string_view text)
{
    return std::u16string(trimRight(text));
}

} // namespace didirade
