#include "text/path_join.h"

namespace didirade {
namespace {

bool isRoot(std::u16string_view folder, char16_t separator)
{
    if (separator == u'\\')
        return folder.size() == 3 && folder[1] == u':' && folder[2] == u'\\';
    return folder.size() == 1 && folder[0] == separator;
}

} // namespace

std::u16string MkPFStr(std::u16string_view folder, std::u16string_view name, char16_t separator)
{
    std::u16string path(folder);
    if (!isRoot(folder, separator))
        path += separator;
    path += name;
    return path;
}

} // namespace didirade
