/*
 * Turns a file error into Japanese text for the user. A reason is chosen from the fault, worded
 * differently for reading and for writing, and then wrapped into one detail line that names the
 * kind of file and its path.
 */
#include "messages/file_error_text.h"

#include "text/concat.h"
#include "text/utf8.h"

#include <system_error>

namespace didirade {

std::u16string FileErrorReason(const FileError &error)
{
    const bool reading = error.access == FileAccess::Read;
    switch (error.fault) {
    case FileFault::Missing:
        return reading ? u"ファイルが見つかりません" : u"保存先のフォルダが見つかりません";
    case FileFault::PermissionDenied:
        return reading ? u"読み取りが許可されていません" : u"書き込みが許可されていません";
    case FileFault::Folder:
        return u"ファイルではなくフォルダです";
    case FileFault::Device:
        return u"ファイルではなくデバイスです";
    case FileFault::Socket:
        return u"ファイルではなくソケットです";
    case FileFault::NotRegular:
        return u"通常のファイルではありません";
    case FileFault::TooLarge:
        return u"ファイルが大きすぎます";
    case FileFault::DiskFull:
        return u"ディスクの空きが足りません";
    case FileFault::ReadOnlyFileSystem:
        return u"読み取り専用のファイルシステムです";
    case FileFault::OutOfMemory:
        return u"メモリが足りません";
    case FileFault::Busy:
        return u"ほかのプログラムが使用中です";
    case FileFault::ForeignLink:
        // Another writer of the folder may have planted it; the real path is the user's own.
        return Concat({u"共有フォルダにあるほかのユーザーのシンボリックリンク「",
            PathText(error.link), u"」はたどりません。ファイルの実際のパスを指定してください"});
    case FileFault::Other:
        break;
    }
    // Other, and any fault not listed above, falls through to a general failure worded by
    // direction.
    const std::u16string failed = reading ? u"読み込めませんでした" : u"書き込めませんでした";
    // A systemCode of 0 means there is no system text to add. Otherwise the standard library's
    // generic message for that code is converted from UTF-8 and appended in brackets.
    if (error.systemCode == 0)
        return failed;
    return Concat(
        {failed, u"（", FromUtf8(std::generic_category().message(error.systemCode)), u"）"});
}

std::u16string FileErrorLine(const FileError &error)
{
    // The kind of file is chosen from the direction: input for reads, output for writes.
    return FileErrorLine(
        error, error.access == FileAccess::Read ? u"入力ファイル" : u"出力ファイル");
}

std::u16string FileErrorLine(const FileError &error, std::u16string_view file)
{
    const std::u16string_view failed
        = error.access == FileAccess::Read ? u"」を読めません: " : u"」に書き込めません: ";
    return Concat({file, u"「", PathText(error.path), failed, FileErrorReason(error)});
}

std::u16string PathText(const std::filesystem::path &path)
{
    return FromUtf8(PathUtf8(path));
}

} // namespace didirade
