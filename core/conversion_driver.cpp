#include "core/conversion_driver.h"

#include "core/file_error_text.h"
#include "core/problem_report.h"
#include "core/team_reader.h"
#include "core/team_rules.h"
#include "core/team_writer.h"

#include <initializer_list>
#include <new>
#include <string_view>

namespace didirade {
namespace {

// Message lines are joined by a carriage return alone; an empty line is two in a row.
std::u16string joinLines(std::initializer_list<std::u16string_view> lines)
{
    std::u16string text;
    bool first = true;
    for (auto line : lines) {
        if (!first)
            text += u'\r';
        text += line;
        first = false;
    }
    return text;
}

const std::u16string kDoneTitle = u"チームデータのテキストファイルの変換完了";

std::u16string doneText()
{
    return joinLines({
        u"Windows版 ズバロプロ野球'00 のチームデータのテキストファイルを、",
        u"旧Windows版 ズバロプロ野球 のチームデータのテキストファイルに変換しました。",
        u"",
        u"必ずテキストエディタで内容を確認してから、ズバロプロ野球で読み込んでください。",
        u"特に、UNIFORM項目やBGM項目に注意してください。",
        u"存在しないUNIFORMやBGMで読み込むと、アプリケーションエラーが発生することがあります。",
    });
}

std::u16string outputFailedText()
{
    return u"チームデータのテキストファイルの出力に失敗しました。";
}

} // namespace

const std::u16string &FailedTitle()
{
    static const std::u16string title = u"チームデータのテキストファイルの変換失敗";
    return title;
}

std::u16string InvalidInputText()
{
    return joinLines({
        u"入力したチームデータのテキストファイルが不正です。",
        u"Windows版 ズバロプロ野球'00 のチームデータのテキストファイルではありません。",
    });
}

Endpoint Endpoint::StandardStream()
{
    Endpoint endpoint("-");
    endpoint.m_standardStream = true;
    return endpoint;
}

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

// The conversion up to its outcome, with the details its message will carry; no message yet.
ConversionResult convert(const Endpoint &input, const Endpoint &output,
    const OptionSettings &options, TeamTable &table, std::u16string &details)
{
    table.Clear();
    if (const auto error = ReadTeamInput(input, table)) {
        details = FileErrorLine(*error);
        // Running out of memory is no fault of the file.
        const bool memory = error->fault == FileFault::OutOfMemory;
        return {memory ? ConversionOutcome::OutputFailed : ConversionOutcome::InvalidInput, error};
    }
    if (CheckTeamTable(table) != CheckValid) {
        details = FormatProblemReport(ListTeamProblems(table));
        return {ConversionOutcome::InvalidInput, std::nullopt};
    }
    if (IsOn(options.ConvertUniform))
        ConvertUniformSuffixes(table);
    if (IsOn(options.CutUniform))
        CutUniformEntries(table);
    if (const auto error = writeOutput(table, output)) {
        details = FileErrorLine(*error);
        return {ConversionOutcome::OutputFailed, error};
    }
    return {ConversionOutcome::Done, std::nullopt};
}

} // namespace

ConversionResult ConvertTeamText(const Endpoint &input, const Endpoint &output,
    const OptionSettings &options, TeamTable &table, ConversionEffects &effects)
{
    ConversionResult result;
    std::u16string details;
    try {
        result = convert(input, output, options, table, details);
    } catch (const std::bad_alloc &) {
        result = {ConversionOutcome::OutputFailed,
            FileError {FileAccess::Write, FileFault::OutOfMemory, output.path(), 0}};
        details = FileErrorLine(*result.error);
    }
    // One message, whatever happened on the way.
    switch (result.outcome) {
    case ConversionOutcome::Done:
        effects.showMessage(doneText(), kDoneTitle, kStyleInformation, {});
        // What went to standard output is the reader's, not a file an editor could open.
        if (IsOn(options.ExeTextEditor) && !output.isStandardStream())
            effects.startEditor(options.TextEditor, output.path());
        break;
    case ConversionOutcome::InvalidInput:
        effects.showMessage(InvalidInputText(), FailedTitle(), kStyleStop, details);
        break;
    case ConversionOutcome::OutputFailed:
        effects.showMessage(outputFailedText(), FailedTitle(), kStyleStop, details);
        break;
    }
    return result;
}

} // namespace didirade
