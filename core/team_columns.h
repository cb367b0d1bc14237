// The columns of a team, described once: what each holds and what it must hold. The check, the
// problem report and the writer's account of a value too long all name values through it.
#pragma once

#include "core/team_headers.h"
#include "core/team_rules.h"
#include "core/team_table.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace didirade {

/// What a column must hold for the table to be valid.
enum class ColumnRule {
    Filled, ///< not blank once trimmed
    Grade, ///< exactly one of S A B C D E -
    Counted, ///< not required; the check counts the teams that fill it (SYMBOL)
};

struct Column
{
    std::u16string_view label; ///< as the '00 header names it
    ColumnRule rule;
};

struct Section
{
    SectionId id;
    std::u16string_view name; ///< a record is named this and its number: 野手5
    std::u16string_view lineName; ///< 野手の行
    std::span<const Column> columns;
    int records;
    /// Columns the data line gives; the rest the reader sets without looking at the line.
    std::size_t readColumns;
    /// Column 0 is the line's first token, where the end of the file shows as a NUL.
    bool firstColumnIsFirstToken;
};

/// The five sections, in the order of the file.
std::span<const Section> TeamSections();
const Section &SectionOf(SectionId id);

/// One value of the table: team 1 to 12, record 1 to the section's count, column from 0.
struct ValueRef
{
    int team = 1;
    SectionId section = SectionId::TeamLine;
    int record = 1;
    std::size_t column = 0;

    bool operator==(const ValueRef &) const = default;
};

/// The most columns a section has: the 20 of a fielder.
inline constexpr std::size_t kMaxColumns = 20;

/// The values of one record, in column order; those past the section's columns are null.
using RecordValues = std::array<const std::u16string *, kMaxColumns>;
RecordValues RecordOf(const TeamData &team, SectionId section, int record);

const std::u16string &ValueAt(
    const TeamData &team, SectionId section, int record, std::size_t column);

/// Whether a value keeps its column's rule.
inline bool Passes(ColumnRule rule, std::u16string_view value)
{
    switch (rule) {
    case ColumnRule::Filled:
        return IsFilled(value);
    case ColumnRule::Grade:
        return IsGrade(value);
    case ColumnRule::Counted:
        break;
    }
    return true;
}

/// The input line a record came from; 0 when no line filled it.
std::int32_t OriginLine(const TeamOrigin &origin, SectionId section, int record);

/// Calls visit(ref, value, rule) on every value of team n, section by section in the order of the
/// file, records in order.
template<typename Visit>
void ForEachValue(const TeamData &team, int n, Visit visit)
{
    for (const Section &section : TeamSections()) {
        for (int record = 1; record <= section.records; ++record) {
            const RecordValues values = RecordOf(team, section.id, record);
            for (std::size_t column = 0; column < section.columns.size(); ++column)
                visit(ValueRef {n, section.id, record, column}, *values[column],
                    section.columns[column].rule);
        }
    }
}

} // namespace didirade
