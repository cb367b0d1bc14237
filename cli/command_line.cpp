#include "cli/command_line.h"

namespace didirade::cli {

CommandLine ParseCommandLine(const std::vector<std::string> &arguments)
{
    CommandLine command;
    bool check = false;
    bool optionsEnded = false;
    std::vector<std::filesystem::path> files;
    for (const std::string &argument : arguments) {
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            files.emplace_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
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
        } else {
            command.error = "unknown option: " + argument;
            return command;
        }
    }

    const std::size_t wanted = check ? 1 : 2;
    if (files.size() != wanted) {
        command.error
            = check ? "--check takes one file: INPUT" : "two files are needed: INPUT OUTPUT";
        return command;
    }
    if (check && (command.convertUniform || command.cutUniform)) {
        command.error = "--check writes nothing, so it takes no UNIFORM option";
        return command;
    }
    command.action = check ? Action::Check : Action::Convert;
    command.input = files[0];
    if (!check)
        command.output = files[1];
    return command;
}

std::string UsageText()
{
    return "使い方:\n"
           "  didirade-convert [--convert-uniform] [--cut-uniform] INPUT OUTPUT\n"
           "  didirade-convert --check INPUT\n"
           "\n"
           "'00 版のチームデータのテキストファイル INPUT を、旧版の形式で OUTPUT に書き出します。\n"
           "\n"
           "  --convert-uniform  UNIFORM項目の\"_h\"を\"1\"に、\"_v\"を\"2\"に変換する\n"
           "  --cut-uniform      UNIFORM項目が4文字以上の場合、3文字にカットする\n"
           "  --check            INPUT を読んで調べるだけで、何も書き出さない\n"
           "  --help             この説明を表示する\n"
           "  --version          バージョンを表示する\n"
           "\n"
           "終了コード: 0 変換した(--check では正しいファイル)、1 入力ファイルが不正、\n"
           "            2 出力に失敗、64 使い方の誤り\n";
}

} // namespace didirade::cli
