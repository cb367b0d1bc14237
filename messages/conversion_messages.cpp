/*
 * Maps each conversion outcome to a fixed title and message lines. All of them are held in static
 * arrays, so the returned reference and the views inside it stay valid for the whole program. The
 * two failure outcomes share one title and differ only in their lines.
 */
#include "messages/conversion_messages.h"

#include <array>

namespace didirade {
namespace {

constexpr std::u16string_view kDoneTitle = u"チームデータのテキストファイルの変換完了";
constexpr std::u16string_view kFailedTitle = u"チームデータのテキストファイルの変換失敗";

constexpr std::array<std::u16string_view, 6> kDoneLines {
    u"Windows版 ズバロプロ野球'00 のチームデータのテキストファイルを、",
    u"旧Windows版 ズバロプロ野球 のチームデータのテキストファイルに変換しました。",
    u"",
    u"必ずテキストエディタで内容を確認してから、ズバロプロ野球で読み込んでください。",
    u"特に、UNIFORM項目やBGM項目に注意してください。",
    u"存在しないUNIFORMやBGMで読み込むと、アプリケーションエラーが発生することがあります。",
};

constexpr std::array<std::u16string_view, 1> kOutputFailedLines {
    u"チームデータのテキストファイルの出力に失敗しました。",
};

constexpr std::array<std::u16string_view, 2> kInvalidInputLines {
    u"入力したチームデータのテキストファイルが不正です。",
    u"Windows版 ズバロプロ野球'00 のチームデータのテキストファイルではありません。",
};

constexpr OutcomeMessage kDone {kDoneTitle, kDoneLines};
constexpr OutcomeMessage kOutputFailed {kFailedTitle, kOutputFailedLines};
constexpr OutcomeMessage kInvalidInput {kFailedTitle, kInvalidInputLines};

} // namespace

const OutcomeMessage &MessageOf(ConversionOutcome outcome)
{
    switch (outcome) {
    case ConversionOutcome::Done:
        return kDone;
    case ConversionOutcome::OutputFailed:
        return kOutputFailed;
    case ConversionOutcome::InvalidInput:
        // InvalidInput breaks out of the switch. Any value outside the enumerators also reaches
        // the return below, so every call gets a message.
        break;
    }
    return kInvalidInput;
}

} // namespace didirade
