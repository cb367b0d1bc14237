/*
 * Turns the arguments after the program name into a CommandLine. Each argument is either an option
 * that sets a flag or a file collected in order. After the loop, the flags and the number of files
 * are checked together. The first error found is kept in Japanese, and the action is left as
 * Usage. The file also gives the help text and the hint line that follows a usage error.
 */
#include "cli/command_line.h"

namespace didirade::cli {
namespace {

// As coreutils reads its operands, "-" means the standard stream even after "--".
Endpoint endpointOf(const std::string &argument)
{
    // Only the bare "-" is the standard stream, so a file of that name must be written "./-".
    if (argument == "-")
        return Endpoint::StandardStream();
    // The argument is UTF-8 (on Linux the system's bytes, taken as they are).
    return std::filesystem::path(std::u8string(argument.begin(), argument.end()));
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string> &arguments)
{
    CommandLine command;
    bool check = false;
    bool optionsEnded = false;
    std::vector<Endpoint> files;
    for (const std::string &argument : arguments) {
        // An empty argument or a lone "-" counts as a file, and after "--" every argument does,
        // even "--help"; a repeated option just sets its flag again.
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            files.push_back(endpointOf(argument));
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            // Help and version return at once, so arguments after them, even unknown options, are
            // never looked at.
            command.action = Action::Help;
            return command;
        } else if (argument == "--version") {
            command.action = Action::Version;
            return command;
        } else if (argument == "--convert-uniform") {
            command.convertUniform = true;
        } else if (argument == "--cut-uniform") {
            command.cutUniform = true;
        } else if (argument == "--check") {
            check = true;
        } else if (argument == "-q" || argument == "--quiet") {
            command.quiet = true;
        } else {
            // Parsing stops at the first unknown option, and the action stays Usage.
            command.error = "「" + argument + "」というオプションはありません";
            return command;
        }
    }

    // The checks run in this order, so "--check --cut-uniform" with no file reports the clash of
    // options rather than the missing file.
    if (check && (command.convertUniform || command.cutUniform)) {
        command.error = "--check と UNIFORM のオプションは同時に使えません";
        return command;
    }
    // For example, "--check a b" gives this error.
    if (check && files.size() != 1) {
        command.error = "--check には入力ファイルを 1 つだけ指定してください";
        return command;
    }
    if (!check && files.size() < 2) {
        command.error = "入力ファイルと出力ファイルを指定してください";
        return command;
    }
    if (!check && files.size() > 2) {
        command.error = "指定できるのは入力ファイルと出力ファイルの 2 つだけです";
        return command;
    }
    command.action = check ? Action::Check : Action::Convert;
    // The checks above leave exactly one file for a check and exactly two for a conversion.
    command.input = files[0];
    if (!check)
        command.output = files[1];
    return command;
}

std::string UsageText()
{
    return "使い方:\n"
           "  didirade-convert [-q] [--convert-uniform] [--cut-uniform] INPUT OUTPUT\n"
           "  didirade-convert [-q] --check INPUT\n"
           "\n"
           "'00 版のチームデータのテキストファイル INPUT を、旧版の形式で OUTPUT に書き出します。\n"
           "INPUT は Shift_JIS のほか、UTF-8 や UTF-16 で保存したものでもかまいません。\n"
           "INPUT を「-」にすると標準入力から読み、OUTPUT を「-」にすると標準出力に書き出します。\n"
           "「-」という名前のファイルは「./-」と指定してください。\n"
           "\n"
           "  --convert-uniform  UNIFORM項目の\"_h\"を\"1\"に、\"_v\"を\"2\"に変換する\n"
           "  --cut-uniform      UNIFORM項目が4文字以上の場合、3文字にカットする\n"
           "  --check            INPUT を読んで調べるだけで、何も書き出さない\n"
           "  -q, --quiet        うまくいったときのメッセージを表示しない "
           "(読まなかった行は表示する)\n"
           "  -h, --help         この説明を表示する\n"
           "  --version          バージョンを表示する\n"
           "  --                 これより後ろは、「-」で始まってもファイル名とみなす\n"
           "\n"
           "メッセージはすべて標準エラー出力に表示します。標準出力に出るのは、OUTPUT が「-」の\n"
           "ときの変換結果と、--help と --version の表示だけです。\n"
           "\n"
           "終了コード: 0 変換した(--check では正しいファイル)、\n"
           "            1 入力ファイルが不正、または読めない(何も書き出しません)、\n"
           "            2 出力に失敗した、またはメモリが足りない、64 使い方の誤り\n";
}

std::string HelpHint()
{
    return "詳しくは didirade-convert --help を見てください。\n";
}

} // namespace didirade::cli
