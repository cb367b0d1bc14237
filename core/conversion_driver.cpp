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

ConversionResult ConvertTeamText(const std::filesystem::path &input,
    const std::filesystem::path &output, const OptionSettings &options, TeamTable &table,
    ConversionEffects &effects)
{
    const auto outputFailed = [&](const FileError &error) {
        effects.showMessage(outputFailedText(), FailedTitle(), kStyleStop, FileErrorLine(error));
        return ConversionResult {ConversionOutcome::OutputFailed, error};
    };
    try {
        table.Clear();
        if (const auto error = ReadTeamText(input, table)) {
            if (error->fault == FileFault::OutOfMemory)
                return outputFailed(*error);
            effects.showMessage(
                InvalidInputText(), FailedTitle(), kStyleStop, FileErrorLine(*error));
            return {ConversionOutcome::InvalidInput, error};
        }
        if (CheckTeamTable(table) != CheckValid) {
            effects.showMessage(InvalidInputText(), FailedTitle(), kStyleStop,
                FormatProblemReport(ListTeamProblems(table)));
            return {ConversionOutcome::InvalidInput, std::nullopt};
        }
        if (IsOn(options.ConvertUniform))
            ConvertUniformSuffixes(table);
        if (IsOn(options.CutUniform))
            CutUniformEntries(table);
        if (const auto error = WriteOldTeamText(table, output))
            return outputFailed(*error);
    } catch (const std::bad_alloc &) {
        return outputFailed({FileAccess::Write, FileFault::OutOfMemory, output, 0});
    }
    effects.showMessage(doneText(), kDoneTitle, kStyleInformation, {});
    if (IsOn(options.ExeTextEditor))
        effects.startEditor(options.TextEditor, output);
    return {ConversionOutcome::Done, std::nullopt};
}

} // namespace didirade
