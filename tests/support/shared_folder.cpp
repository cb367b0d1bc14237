/*
 * Sets up folders owned by the fixed test ids and symbolic links owned by a chosen id, reporting
 * failure as false or nullopt rather than throwing.
 */
#include "shared_folder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace didirade::test {

namespace fs = std::filesystem;

bool PlantLink(const fs::path &target, const fs::path &link, unsigned owner)
{
    std::error_code error;
    fs::create_symlink(target, link, error);
    // lchown changes the link itself, not its target; the owner's id serves as the group too.
    return !error && ::lchown(link.c_str(), owner, owner) == 0;
}

std::optional<GroupFolder> MakeGroupFolder(const fs::path &dir)
{
    // home is created below, but precious is only a path: nothing is written to it.
    const GroupFolder made {dir / "group", dir / "victim", dir / "victim" / "precious.txt"};
    std::error_code error;
    // The leading 2 in 02775 is the set-group-id bit, so entries made in the group folder take
    // kGroup; the chain stops at the first failing step and leaves whatever it already made.
    const bool ready = ::chmod(dir.c_str(), 0755) == 0 && fs::create_directory(made.group, error)
        && ::chown(made.group.c_str(), kFolderOwner, kGroup) == 0
        && ::chmod(made.group.c_str(), 02775) == 0 && fs::create_directory(made.home, error)
        && ::chown(made.home.c_str(), kVictim, kVictim) == 0;
    return ready ? std::optional(made) : std::nullopt;
}

} // namespace didirade::test
