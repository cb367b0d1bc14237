// Replacing a file's whole content so that it is either all old or all new, never half written.
#pragma once

#include <filesystem>
#include <string_view>

namespace didirade {

/// Writes `bytes` to a new file beside `target`, flushes it to the disk and renames it over the
/// target. Returns false, with the target as it was (or still absent) and no stray file left,
/// when anything fails: a missing folder, a target that is a folder, no permission, a full disk.
/// A replaced target keeps its permission bits; a symbolic link keeps pointing at the new content.
bool ReplaceFileContents(const std::filesystem::path &target, std::string_view bytes);

} // namespace didirade
