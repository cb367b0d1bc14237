/*
 * Joins a folder and a name with one separator and leaves it out after a root; one template serves
 * both UTF-16 text and the native strings of paths.
 */
#include "text/path_join.h"

namespace didirade {
namespace {

template<typename Char>
bool isRoot(std::basic_string_view<Char> folder, Char separator)
{
    // With a backslash only a drive root such as "D:\" counts as a root; "D:\x" gets a separator
    // before the name.
    if (separator == Char('\\'))
        return folder.size() == 3 && folder[1] == Char(':') && folder[2] == Char('\\');
    return folder.size() == 1 && folder[0] == separator;
}

template<typename Char>
std::basic_string<Char> join(
    std::basic_string_view<Char> folder, std::basic_string_view<Char> name, Char separator)
{
    std::basic_string<Char> path(folder);
    if (!isRoot(folder, separator))
        path += separator;
    path += name;
    return path;
}

} // namespace

std::u16string MkPFStr(std::u16string_view folder, std::u16string_view name, char16_t separator)
{
    return join(folder, name, separator);
}

template<std::same_as<std::filesystem::path> Path>
Path MkPFStr(const Path &folder, const Path &name)
{
    using Char = typename Path::value_type;
    // native() keeps the system's own characters, char or wchar_t, so nothing is converted on the
    // way.
    return join<Char>(folder.native(), name.native(), Path::preferred_separator);
}

// The template is defined here rather than in the header, so this instantiation is the one that
// callers link against.
template std::filesystem::path MkPFStr(
    const std::filesystem::path &folder, const std::filesystem::path &name);

} // namespace didirade
