/*
 * Turns a converted table's reading notes into notices: unread rows, lines a section took as
 * records, and the line where blocks went unread, ordered by line. A non-code-page-932 encoding
 * goes before them all.
 */
#include "core/notice_report.h"

#include "core/problem_report.h"

#include <algorithm>

namespace didirade {

FindingList ListReadingNotices(const TeamTable &table)
{
    const ReadingNotes &notes = table.Notes;
    std::vector<Finding> found;
    for (const UnreadRow &row : notes.UnreadRows)
        found.push_back({.kind = FindingKind::RowUnread,
            .line = row.Line,
            .team = row.Team,
            .section = row.Section});
    for (const TakenLine &taken : notes.TakenLines)
        found.push_back(TakenLineFinding(taken));
    if (notes.UnreadBlockLine != 0)
        found.push_back({.kind = FindingKind::BlocksUnread, .line = notes.UnreadBlockLine});
    // The stable sort keeps findings on the same line in push order: unread rows, then taken
    // lines, then the unread-blocks line.
    std::stable_sort(found.begin(), found.end(),
        [](const Finding &a, const Finding &b) { return a.line < b.line; });

    FindingList notices;
    if (notes.Encoding != TextEncoding::Cp932)
        notices.add({.kind = FindingKind::Encoding, .encoding = notes.Encoding});
    for (Finding &finding : found)
        notices.add(std::move(finding));
    // The notes' counts of further unread rows and taken lines are added to the list's count of
    // more.
    notices.moreCount += notes.MoreUnreadRows + notes.MoreTakenLines;
    return notices;
}

} // namespace didirade
