#include "core/conversion_driver.h"

#include "core/problem_report.h"
#include "core/team_reader.h"
#include "core/team_rules.h"
#include "core/team_writer.h"

#include <initializer_list>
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

ConversionOutcome ConvertTeamText(const std::filesystem::path &input,
    const std::filesystem::path &output, const OptionSettings &options, TeamTable &table,
    ConversionEffects &effects)
{
    table.Clear();
    ReadTeamText(input, table);
    if (CheckTeamTable(table) != CheckValid) {
        effects.showMessage(InvalidInputText(), FailedTitle(), kStyleStop,
            FormatProblemReport(ListTeamProblems(table)));
        return ConversionOutcome::InvalidInput;
    }
    if (IsOn(options.ConvertUniform))
        ConvertUniformSuffixes(table);
    if (IsOn(options.CutUniform))
        CutUniformEntries(table);
    if (!WriteOldTeamText(table, output)) {
        effects.showMessage(outputFailedText(), FailedTitle(), kStyleStop, {});
        return ConversionOutcome::OutputFailed;
    }
    effects.showMessage(doneText(), kDoneTitle, kStyleInformation, {});
    if (IsOn(options.ExeTextEditor))
        effects.startEditor(options.TextEditor, output);
    return ConversionOutcome::Done;
}

} // namespace didirade
