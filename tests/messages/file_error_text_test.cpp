/*
 * Checks that a file error's reason and its full line come out in the user's Japanese words. The
 * reason test walks a table of access, fault and system code, each with its expected text. The
 * line test checks that the file's path and a role lead the reason.
 */
#include "messages/file_error_text.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace didirade {
namespace {

TEST(FileErrorReason, SaysWhatWentWrongInTheUsersWords)
{
    using enum FileFault;
    constexpr auto read = FileAccess::Read;
    constexpr auto write = FileAccess::Write;
    struct Case
    {
        FileAccess access;
        FileFault fault;
        int systemCode;
        std::u16string reason;
    };
    // Only the Other rows carry the system's text, in full-width parentheses, and only when the
    // code is nonzero; the other rows' texts show none of their codes.
    const Case cases[] = {
        {read, Missing, ENOENT, u"ファイルが見つかりません"},
        {write, Missing, ENOENT, u"保存先のフォルダが見つかりません"},
        {read, PermissionDenied, EACCES, u"読み取りが許可されていません"},
        {write, PermissionDenied, EACCES, u"書き込みが許可されていません"},
        {read, Folder, 0, u"ファイルではなくフォルダです"},
        {read, Device, 0, u"ファイルではなくデバイスです"},
        {read, Socket, 0, u"ファイルではなくソケットです"},
        {write, NotRegular, 0, u"通常のファイルではありません"},
        {write, TooLarge, EFBIG, u"ファイルが大きすぎます"},
        {write, DiskFull, ENOSPC, u"ディスクの空きが足りません"},
        {write, ReadOnlyFileSystem, EROFS, u"読み取り専用のファイルシステムです"},
        {read, OutOfMemory, 0, u"メモリが足りません"},
        // Where ours would say no more than that it failed, the system's text tells the rest.
        {write, Other, ENOTDIR, u"書き込めませんでした（Not a directory）"},
        {read, Other, EIO, u"読み込めませんでした（Input/output error）"},
        {read, Other, 0, u"読み込めませんでした"},
    };
    for (const auto &c : cases) {
        // Failures are labelled by the fault's enum number, which repeats across rows, so the
        // expected text tells such rows apart.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.fault));
        EXPECT_EQ(FileErrorReason({c.access, c.fault, "x.txt", c.systemCode}), c.reason);
    }
}

TEST(FileErrorLine, NamesTheFileAndTheReason)
{
    // With no role given, a read names the file as the input file and a write as the output file,
    // with the path as given.
    EXPECT_EQ(FileErrorLine({FileAccess::Read, FileFault::Missing, u"/home/u/チーム.txt", ENOENT}),
        u"入力ファイル「/home/u/チーム.txt」を読めません: ファイルが見つかりません");
    // A second argument replaces the default role.
    EXPECT_EQ(
        FileErrorLine({FileAccess::Read, FileFault::Folder, "Didirade.ini", 0}, u"設定ファイル"),
        u"設定ファイル「Didirade.ini」を読めません: ファイルではなくフォルダです");
    EXPECT_EQ(FileErrorLine({FileAccess::Write, FileFault::DiskFull, "out.txt", ENOSPC}),
        u"出力ファイル「out.txt」に書き込めません: ディスクの空きが足りません");
}

} // namespace
} // namespace didirade
