// Joining a folder and a file name into the file's full name.
#pragma once

#include <concepts>
#include <filesystem>
#include <string>
#include <string_view>

namespace didirade {

/// The system's own: a backslash on Windows, a slash elsewhere.
inline constexpr char16_t kPathSeparator
    = static_cast<char16_t>(std::filesystem::path::preferred_separator);

/// The folder, one separator and the name. A root already ends in its separator and gets no
/// second one: with a backslash that is exactly a character, ":" and "\" ("C:\"); with any other
/// separator, the separator alone ("/"). Every other folder gets the separator, even one that
/// already ends in it; an empty folder gives the separator and the name.
std::u16string MkPFStr(
    std::u16string_view folder, std::u16string_view name, char16_t separator = kPathSeparator);

/// The same on paths, in the system's own bytes or wide characters, so that a folder whose name
/// is not valid text keeps its name.
/// (Only for paths proper: a text converts to a path too.)
template<std::same_as<std::filesystem::path> Path>
Path MkPFStr(const Path &folder, const Path &name);

} // namespace didirade
