#include "core/conversion_driver.h"

#ifndef _WIN32
#include "child_process.h"
#endif
#include "core/team_writer.h"
#include "file_bytes.h"
#include "recording_effects.h"
#include "team_text_builder.h"
#include "temp_dir.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace didirade {
namespace {

using test::ReadBytes;
using test::RecordingEffects;
using test::WriteBytes;

const std::u16string kDoneTitle = u"チームデータのテキストファイルの変換完了";
const std::u16string kFailedTitle = u"チームデータのテキストファイルの変換失敗";
const std::u16string kDoneText
    = u"Windows版 ズバロプロ野球'00 のチームデータのテキストファイルを、\r"
      u"旧Windows版 ズバロプロ野球 のチームデータのテキストファイルに変換しました。\r"
      u"\r"
      u"必ずテキストエディタで内容を確認してから、ズバロプロ野球で読み込んでください。\r"
      u"特に、UNIFORM項目やBGM項目に注意してください。\r"
      u"存在しないUNIFORMやBGMで読み込むと、アプリケーションエラーが発生することがあります。";
const std::u16string kInvalidText
    = u"入力したチームデータのテキストファイルが不正です。\r"
      u"Windows版 ズバロプロ野球'00 のチームデータのテキストファイルではありません。";
const std::u16string kOutputFailedText = u"チームデータのテキストファイルの出力に失敗しました。";

class ConversionDriver : public ::testing::Test
{
protected:
    ConversionDriver() { WriteBytes(input, test::ToFileBytes(test::ValidTeamFile())); }

    ConversionOutcome convert(const std::filesystem::path &in, const std::filesystem::path &out)
    {
        return ConvertTeamText(in, out, options, table, effects).outcome;
    }

    test::TempDir dir;
    std::filesystem::path input = dir / "teams00.txt";
    std::filesystem::path output = dir / "teams.txt";
    OptionSettings options {0, 0, 1, u"myeditor --wait"};
    TeamTable table;
    RecordingEffects effects;
};

// A path as the messages show it: UTF-8 from the system's own form.
std::u16string shown(const std::filesystem::path &path)
{
    const std::u8string text = path.u8string();
    return FromUtf8(std::string(text.begin(), text.end()));
}

TEST_F(ConversionDriver, ConvertsThenOpensTheEditor)
{
    EXPECT_EQ(convert(input, output), ConversionOutcome::Done);
    ASSERT_EQ(effects.messages.size(), 1u);
    EXPECT_EQ(effects.messages[0].text, kDoneText);
    EXPECT_EQ(effects.messages[0].title, kDoneTitle);
    EXPECT_EQ(effects.messages[0].style, 64);
    EXPECT_EQ(effects.messages[0].text.find(u'\n'), std::u16string::npos);
    ASSERT_EQ(effects.editors.size(), 1u);
    EXPECT_EQ(effects.editors[0].command, u"myeditor --wait");
    EXPECT_EQ(effects.editors[0].file, output);

    TeamTable expected = test::ValidTable();
    EXPECT_EQ(ReadBytes(output), *FormatOldTeamText(expected)) << "UNIFORM entries as read";
}

TEST_F(ConversionDriver, OnlyOneMeansOn)
{
    struct Case
    {
        const char *name;
        std::int16_t convert, cut, editor;
        std::u16string uniform1, uniform2;
        std::size_t editors;
    };
    const Case cases[] = {
        {"both rules off", 0, 0, 0, u"uni01_h", u"uni01_v", 0},
        {"greyed options count as off", 2, 2, 2, u"uni01_h", u"uni01_v", 0},
        {"minus one is off too", -1, -1, -1, u"uni01_h", u"uni01_v", 0},
        {"convert only", 1, 0, 1, u"uni011", u"uni012", 1},
        {"both rules, cut after convert", 1, 1, 0, u"uni", u"uni", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        options = {c.convert, c.cut, c.editor, u"ed"};
        effects = {};
        EXPECT_EQ(convert(input, output), ConversionOutcome::Done);
        EXPECT_EQ(table.team(1).Uniform[0], c.uniform1);
        EXPECT_EQ(table.team(1).Uniform[1], c.uniform2);
        EXPECT_EQ(effects.editors.size(), c.editors);
        EXPECT_EQ(ReadBytes(output), *FormatOldTeamText(table));
    }
}

TEST_F(ConversionDriver, RefusesAnInvalidInputAndLeavesTheOutputAlone)
{
    WriteBytes(output, "keep me");
    struct Case
    {
        const char *name;
        std::string bytes;
    };
    test::Lines eleven = test::ValidTeamFile();
    eleven.resize(eleven.size() - test::kBlockLineCount);
    test::Lines noSymbol = test::ValidTeamFile();
    for (auto &line : noSymbol) {
        if (line.find(u"sym") != std::u16string::npos)
            line = u"  uni_h uni_v";
    }
    const Case cases[] = {
        {"eleven blocks", test::ToFileBytes(eleven)},
        {"no symbol anywhere", test::ToFileBytes(noSymbol)},
        {"not a team file", "hello\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(input, c.bytes);
        effects = {};
        EXPECT_EQ(convert(input, output), ConversionOutcome::InvalidInput);
        ASSERT_EQ(effects.messages.size(), 1u);
        EXPECT_EQ(effects.messages[0].text, kInvalidText);
        EXPECT_EQ(effects.messages[0].title, kFailedTitle);
        EXPECT_EQ(effects.messages[0].style, 16);
        EXPECT_FALSE(effects.messages[0].details.empty()) << "the problems go with the message";
        EXPECT_TRUE(effects.editors.empty());
        EXPECT_EQ(ReadBytes(output), "keep me");
    }
}

TEST_F(ConversionDriver, AMissingInputIsInvalidAndNotCreated)
{
    EXPECT_EQ(convert(dir / "nowhere.txt", output), ConversionOutcome::InvalidInput);
    EXPECT_FALSE(std::filesystem::exists(dir / "nowhere.txt"));
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(ConversionDriver, NothingOfAnEarlierConversionCountsInTheNext)
{
    ASSERT_EQ(convert(input, output), ConversionOutcome::Done);
    test::Lines noManager = test::ValidTeamFile();
    const std::size_t team3 = 1 + 2 * test::kBlockLineCount;
    noManager.erase(
        noManager.begin() + static_cast<std::ptrdiff_t>(team3 + test::kManagerHeaderLine),
        noManager.begin() + static_cast<std::ptrdiff_t>(team3 + test::kManagerDataLine + 1));
    WriteBytes(input, test::ToFileBytes(noManager));
    EXPECT_EQ(convert(input, dir / "second.txt"), ConversionOutcome::InvalidInput);
    EXPECT_EQ(table.team(3).Manager.Values[0], u"");
    EXPECT_FALSE(std::filesystem::exists(dir / "second.txt"));
}

TEST_F(ConversionDriver, AFailedWriteSaysSoAndStartsNoEditor)
{
    WriteBytes(output, "keep me");
    EXPECT_EQ(convert(input, dir / "no such folder" / "out.txt"), ConversionOutcome::OutputFailed);
    EXPECT_EQ(convert(input, dir.path()), ConversionOutcome::OutputFailed);
    ASSERT_EQ(effects.messages.size(), 2u);
    EXPECT_EQ(effects.messages[0].text, kOutputFailedText);
    EXPECT_EQ(effects.messages[0].title, kFailedTitle);
    EXPECT_EQ(effects.messages[0].style, 16);
    EXPECT_TRUE(effects.editors.empty());
    EXPECT_EQ(ReadBytes(output), "keep me");
}

TEST_F(ConversionDriver, FailuresSayWhichFileAndWhy)
{
    std::filesystem::create_directory(dir / "folder");
    struct Case
    {
        const char *name;
        std::filesystem::path in, out;
        ConversionOutcome outcome;
        std::u16string text, details;
    };
    const Case cases[] = {
        {"missing input", dir / "nowhere.txt", output, ConversionOutcome::InvalidInput,
            kInvalidText,
            u"入力ファイル「" + shown(dir / "nowhere.txt")
                + u"」を読めません: ファイルが見つかりません"},
        {"a folder as input", dir / "folder", output, ConversionOutcome::InvalidInput, kInvalidText,
            u"入力ファイル「" + shown(dir / "folder")
                + u"」を読めません: ファイルではなくフォルダです"},
        {"output in a missing folder", input, dir / "none" / "out.txt",
            ConversionOutcome::OutputFailed, kOutputFailedText,
            u"出力ファイル「" + shown(dir / "none" / "out.txt")
                + u"」に書き込めません: 保存先のフォルダが見つかりません"},
        {"a folder as output", input, dir / "folder", ConversionOutcome::OutputFailed,
            kOutputFailedText,
            u"出力ファイル「" + shown(dir / "folder")
                + u"」に書き込めません: ファイルではなくフォルダです"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        effects = {};
        const ConversionResult result = ConvertTeamText(c.in, c.out, options, table, effects);
        EXPECT_EQ(result.outcome, c.outcome);
        ASSERT_TRUE(result.error);
        ASSERT_EQ(effects.messages.size(), 1u);
        EXPECT_EQ(effects.messages[0].text, c.text);
        EXPECT_EQ(effects.messages[0].details, c.details);
        EXPECT_TRUE(effects.editors.empty());
    }
}

TEST_F(ConversionDriver, AValueTooLongForTheOlderLayoutFailsTheOutput)
{
    test::Lines lines = test::ValidTeamFile();
    // The team name's column is 26 bytes; past 32,768 more the layout cannot pad it.
    lines[3].replace(2, 6, std::u16string(32795, u'x'));
    WriteBytes(input, test::ToFileBytes(lines));
    WriteBytes(output, "keep me");
    const ConversionResult result = ConvertTeamText(input, output, options, table, effects);
    EXPECT_EQ(result.outcome, ConversionOutcome::OutputFailed);
    ASSERT_EQ(effects.messages.size(), 1u);
    EXPECT_EQ(effects.messages[0].details,
        u"出力ファイル「" + shown(output)
            + u"」に書き込めません: 旧版の形式の欄に収まらないほど長い値があります");
    EXPECT_EQ(ReadBytes(output), "keep me");
}

TEST_F(ConversionDriver, InputAndOutputMayBeTheSameFile)
{
    EXPECT_EQ(convert(input, input), ConversionOutcome::Done);
    EXPECT_EQ(ReadBytes(input), *FormatOldTeamText(test::ValidTable()));
}

#ifndef _WIN32
// Resource limits, pipes and child processes as POSIX has them.
TEST_F(ConversionDriver, ReadsAndWritesTheStandardStreamsAsDash)
{
    const Endpoint standard = Endpoint::StandardStream();
    WriteBytes(dir / "invalid.txt", "hello\r\n");
    struct Case
    {
        const char *name;
        Endpoint in, out;
        std::filesystem::path stdinSource, stdoutTarget;
        ConversionOutcome outcome;
        bool editor; ///< started on the output file
        std::u16string details; ///< when it says why a file failed
        std::string written; ///< what standard output got
    };
    const std::string converted = *FormatOldTeamText(test::ValidTable());
    const Case cases[] = {
        {"both standard streams", standard, standard, input, dir / "stdout",
            ConversionOutcome::Done, false, u"", converted},
        {"standard input to a file", standard, output, input, dir / "stdout",
            ConversionOutcome::Done, true, u"", ""},
        {"a device as standard input", standard, output, "/dev/zero", dir / "stdout",
            ConversionOutcome::InvalidInput, false,
            u"入力ファイル「-」を読めません: ファイルではなくデバイスです", ""},
        {"an invalid input writes nothing", dir / "invalid.txt", standard, input, dir / "stdout",
            ConversionOutcome::InvalidInput, false, u"", ""},
        {"a full disk behind standard output", input, standard, input, "/dev/full",
            ConversionOutcome::OutputFailed, false,
            u"出力ファイル「-」に書き込めません: ディスクの空きが足りません", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir / "stdout", "");
        // In a child, whose standard streams can be what the case needs.
        const int status = test::RunInChild([&] {
            const int in = ::open(c.stdinSource.c_str(), O_RDONLY);
            const int out = ::open(c.stdoutTarget.c_str(), O_WRONLY);
            if (in < 0 || out < 0 || ::dup2(in, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0)
                return test::kCannotProvoke;
            effects = {};
            const ConversionResult result = ConvertTeamText(c.in, c.out, options, table, effects);
            if (effects.messages.size() != 1)
                return 100;
            WriteBytes(dir / "details", ToUtf8(effects.messages[0].details));
            return static_cast<int>(result.outcome) + (effects.editors.empty() ? 0 : 10);
        });
        EXPECT_EQ(status, static_cast<int>(c.outcome) + (c.editor ? 10 : 0))
            << "10 more: an editor was started";
        if (!c.details.empty()) {
            EXPECT_EQ(FromUtf8(ReadBytes(dir / "details")), c.details);
        }
        EXPECT_TRUE(ReadBytes(dir / "stdout") == c.written);
    }
    EXPECT_EQ(ReadBytes(output), converted);
}
#endif

} // namespace
} // namespace didirade
