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

std::optional<FileError> writeOutput(const TeamTable &table, const Endpoint &output)
{
    if (output.isStandardStream())
        return WriteOldTeamStandardOutput(table);
    return WriteOldTeamText(table, output.path());
}

// Read and check; the outcome so far, Done when the table may be written.
ConversionResult readAndCheck(const Endpoint &input, TeamTable &table)
{
    table.Clear();
    if (const auto error = ReadTeamInput(input, table)) {
        // Running out of memory is no fault of the file.
        const bool memory = error->fault == FileFault::OutOfMemory;
        return {
            memory ? ConversionOutcome::OutputFailed : ConversionOutcome::InvalidInput, error, {}};
    }
    // Nothing is written with a "?" for a character the older edition cannot read.
    if (CheckTeamTable(table) != CheckValid || HasUnwritableCharacter(table))
        return {ConversionOutcome::InvalidInput, std::nullopt, ListTeamProblems(table), {}};
    return {ConversionOutcome::Done, std::nullopt, {}, ListReadingNotices(table)};
}

ConversionResult run(const Endpoint &input, const Endpoint *output,
    const ConversionOptions &options, TeamTable &table)
{
    ConversionResult result = readAndCheck(input, table);
    if (result.outcome != ConversionOutcome::Done)
        return result;
    if (!output) {
        // The check says beforehand what writing would find: values the layout cannot hold.
        FindingList overwide = ListOverwideValues(table);
        if (!overwide.empty())
            return {ConversionOutcome::InvalidInput, std::nullopt, std::move(overwide), {}};
        return result;
    }
    if (options.convertUniform)
        ConvertUniformSuffixes(table);
    if (options.cutUniform)
        CutUniformEntries(table);
    if (const auto error = writeOutput(table, *output)) {
        // A value the layout cannot hold is named at its input line, not blamed on the output.
        if (error->fault == FileFault::ValueTooLong)
            return {ConversionOutcome::OutputFailed, std::nullopt, ListOverwideValues(table), {}};
        return {ConversionOutcome::OutputFailed, error, {}, {}};
    }
    return result;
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
