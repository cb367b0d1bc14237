// Why a file could not be read or written, in words for the user.
#pragma once

#include "platform/file_error.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace didirade {

/// The reason alone, in Japanese: "ファイルが見つかりません". Where ours would only say that it
/// failed, the system's own text follows in brackets.
std::u16string FileErrorReason(const FileError &error);

/// One line for a message's details: "入力ファイル「PATH」を読めません: REASON" or
/// "出力ファイル「PATH」に書き込めません: REASON".
std::u16string FileErrorLine(const FileError &error);

/// The same for another kind of file, named by `file` ("設定ファイル").
std::u16string FileErrorLine(const FileError &error, std::u16string_view file);

/// The path as the user reads it.
std::u16string PathText(const std::filesystem::path &path);

} // namespace didirade
