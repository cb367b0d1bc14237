#include "platform/path_walk.h"

#include "platform/file_replace.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <limits.h>
#include <string_view>
#include <unistd.h>
#include <variant>
#include <vector>

namespace didirade::detail {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinkHops = 40; // as the system itself follows

// The rule for links in folders that others may write, kept whatever the machine's own protection
// says, or another user could send our write to any file we may write.
bool mayFollow(const struct stat &folder, const struct stat &link)
{
    return MayFollowLink(folder.st_mode, folder.st_uid, link.st_uid, ::geteuid());
}

// Puts a path's names in front of those still to walk. A "." stays, as what stands before it must
// be a folder; so does a trailing slash, which "." stands for.
void pushNames(std::deque<std::string> &names, std::string_view path)
{
    std::vector<std::string> parts;
    for (std::size_t begin = 0; begin < path.size();) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        const std::string_view part = path.substr(begin, end - begin);
        if (!part.empty())
            parts.emplace_back(part);
        begin = end + 1;
    }
    if (!path.empty() && path.back() == '/')
        parts.emplace_back(".");
    names.insert(names.begin(), parts.begin(), parts.end());
}

// The link's target, or the error number.
std::variant<std::string, int> readLink(int link)
{
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(link, "", target.data(), target.size());
    if (length < 0)
        return errno;
    if (length == 0 || static_cast<std::size_t>(length) == target.size())
        return ENAMETOOLONG;
    target.resize(static_cast<std::size_t>(length));
    return target;
}

// A name on the way is opened as a folder first, which mounts a folder mounted on demand; a link
// or a file then comes back as not a folder, and is opened as itself.
Descriptor openName(int folder, const std::string &name, bool last)
{
    if (!last) {
        const int opened
            = ::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC);
        if (opened >= 0 || errno != ENOTDIR)
            return Descriptor(opened);
    }
    return Descriptor(::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
}

} // namespace

Destination ReachForWriting(const fs::path &requested)
{
    Destination found;
    const std::string &path = requested.native();
    if (path.empty()) {
        found.error = ENOENT;
        return found;
    }
    const bool absolute = path.front() == '/';
    fs::path shown = absolute ? "/" : ""; // the folder as the path reaches it
    Descriptor folder(::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::deque<std::string> names;
    pushNames(names, path);
    for (int links = 0;;) {
        if (!folder.isOpen()) {
            found.error = errno;
            return found;
        }
        if (names.empty())
            names.emplace_back("."); // the path names a folder
        const std::string name = std::move(names.front());
        names.pop_front();
        const bool last = names.empty();
        Descriptor entry = openName(folder.get(), name, last);
        struct stat info
        {
        };
        if (!entry.isOpen() || ::fstat(entry.get(), &info) != 0) {
            found.error = errno;
            if (found.error == ENOENT && last) {
                found.error = 0;
                found.folder = std::move(folder);
                found.name = name;
            }
            return found;
        }
        if (S_ISLNK(info.st_mode)) {
            struct stat folderInfo
            {
            };
            if (::fstat(folder.get(), &folderInfo) != 0) {
                found.error = errno;
                return found;
            }
            if (!mayFollow(folderInfo, info)) {
                found.foreignLink = shown / name;
                return found;
            }
            const auto target = readLink(entry.get());
            if (const int *error = std::get_if<int>(&target)) {
                found.error = *error;
                return found;
            }
            if (++links > kMaxLinkHops) {
                found.error = ELOOP;
                return found;
            }
            const std::string &to = std::get<std::string>(target);
            if (to.front() == '/') {
                folder.reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                shown = "/";
            }
            pushNames(names, to);
            continue;
        }
        if (last) {
            found.folder = std::move(folder);
            found.name = name;
            found.existing = info;
            return found;
        }
        if (!S_ISDIR(info.st_mode)) {
            found.error = ENOTDIR;
            return found;
        }
        folder = std::move(entry);
        shown /= name;
    }
}

} // namespace didirade::detail
