#include "core/conversion_driver.h"

#include "core/notice_report.h"
#include "core/problem_report.h"
#include "core/team_reader.h"
#include "core/team_rules.h"
#include "core/team_writer.h"

#include <new>

namespace didirade {

std::optional<FileError> ReadTeamInput(const Endpoint &input, TeamTable &table)
{
    if (input.isStandardStream())
        return ReadTeamStandardInput(table);
    return ReadTeamText(input.path(), table);
}

namespace {

// Read, find the problems, apply the UNIFORM rules, write: each step once. Without an output, the
// layout is made before the rules only to find what it cannot hold.
ConversionResult run(const Endpoint &input, const Endpoint *output,
    const ConversionOptions &options, TeamTable &table)
{
    table.Clear();
    if (const auto error = ReadTeamInput(input, table)) {
        // Running out of memory is no fault of the file.
        const bool memory = error->fault == FileFault::OutOfMemory;
        return {
            memory ? ConversionOutcome::OutputFailed : ConversionOutcome::InvalidInput, error, {}};
    }
    // Nothing is written with a "?" for a character the older edition cannot read.
    if (FindingList problems = ListTeamProblems(table); !problems.empty())
        return {ConversionOutcome::InvalidInput, std::nullopt, std::move(problems), {}};
    if (!output) {
        // A value the layout cannot hold, named at its input line: the check finds the input
        // wanting.
        if (OldTeamText text = FormatOldTeamText(table); !text.overwide.empty())
            return {ConversionOutcome::InvalidInput, std::nullopt, std::move(text.overwide), {}};
        return {ConversionOutcome::Done, std::nullopt, {}, ListReadingNotices(table)};
    }
    if (options.convertUniform)
        ConvertUniformSuffixes(table);
    if (options.cutUniform)
        CutUniformEntries(table);
    // A value the layout cannot hold fails the output too, though not for the output file's sake.
    OldTeamWrite written = WriteOldTeamText(table, *output);
    if (!written.overwide.empty())
        return {ConversionOutcome::OutputFailed, std::nullopt, std::move(written.overwide), {}};
    if (written.error)
        return {ConversionOutcome::OutputFailed, std::move(written.error), {}, {}};
    return {ConversionOutcome::Done, std::nullopt, {}, ListReadingNotices(table)};
}

// Whatever happened on the way, one result; memory that runs out fails the step that needed it.
ConversionResult guarded(const Endpoint &input, const Endpoint *output,
    const ConversionOptions &options, TeamTable &table)
{
    try {
        return run(input, output, options, table);
    } catch (const std::bad_alloc &) {
        const bool writing = output != nullptr;
        return {ConversionOutcome::OutputFailed,
            FileError {writing ? FileAccess::Write : FileAccess::Read, FileFault::OutOfMemory,
                writing ? output->path() : input.path(), 0},
            {}, {}};
    }
}

} // namespace

ConversionResult ConvertTeamText(const Endpoint &input, const Endpoint &output,
    const ConversionOptions &options, TeamTable &table)
{
    return guarded(input, &output, options, table);
}

ConversionResult CheckTeamText(const Endpoint &input, TeamTable &table)
{
    return guarded(input, nullptr, {}, table);
}

} // namespace didirade
