// Replacing a file's whole content so that it is either all old or all new, never half written,
// and so that no file of ours is left behind, whatever stops the program.
#pragma once

#include "platform/file_error.h"
#include "platform/temporary_name.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace didirade {

/// Writes `bytes` as the new content of `target`: into an unnamed file in the target's folder,
/// synced to the disk and only then linked into the target's place, and the folder synced after.
/// Says why when anything fails: a missing folder, a target that is a folder or a device, no
/// permission, a full disk, a read-only file system. The target is then as it was (or still
/// absent) and nothing new is left in the folder.
///
/// A replaced target keeps its permission bits; a new one gets what the umask leaves. Until it is
/// complete the new content is private to us. A symbolic link keeps its place and the file it
/// names gets the content, even when that file does not exist yet; but in a folder that others
/// may write, another user's link is refused (see MayFollowLink), whatever the machine's own
/// protection of links says. A file the user made read-only is refused, as it would be for any
/// program that writes into it. A lock that another program holds on our temporary is waited for
/// about two seconds, then the target is called busy.
std::optional<FileError> ReplaceFileContents(
    const std::filesystem::path &target, std::string_view bytes);

namespace detail {

/// How the new content is held until it takes the target's place.
enum class TemporaryKind {
    Unnamed, ///< no name at all until it is complete; a named one where the system has none
    Named, ///< ".didirade-<number>.tmp" beside the target, removed on failure and on SIGINT,
           ///< SIGTERM and SIGHUP
};

/// Where the numbers of temporaries' names come from; a test may give numbers it chose.
using NumberSource = std::uint64_t (*)();

std::optional<FileError> ReplaceFileContents(const std::filesystem::path &target,
    std::string_view bytes, TemporaryKind kind, NumberSource numbers = UnforeseeableNumber);

/// The rule for symbolic links in folders that others may write: whether a link owned by
/// `linkOwner`, in a folder with the mode bits `folderMode` owned by `folderOwner`, may be
/// followed for the user `us`. Where anyone besides the folder's owner may write the folder (its
/// group or everyone, sticky or not), only our own links, the folder owner's and root's are: any
/// other writer could have planted it. The system's own protection guards only sticky folders
/// that everyone may write; a group's shared folder needs it as much. Elsewhere every link is.
constexpr bool MayFollowLink(
    unsigned folderMode, unsigned folderOwner, unsigned linkOwner, unsigned us)
{
    constexpr unsigned kGroupOrOthersMayWrite = 0022;
    constexpr unsigned kRoot = 0;
    const bool shared = (folderMode & kGroupOrOthersMayWrite) != 0;
    return !shared || linkOwner == us || linkOwner == folderOwner || linkOwner == kRoot;
}

} // namespace detail

} // namespace didirade
