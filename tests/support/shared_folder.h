// Folders that other users share, with links planted in them, for the tests of whose links are
// followed. Only root can give a link or a folder to another user; the users are bare ids.
#pragma once

#include <filesystem>
#include <optional>

namespace didirade::test {

/// A group that shares a folder: the folder's owner, a member who plants links in it, and the
/// member who runs the conversion.
inline constexpr unsigned kGroup = 60000;
inline constexpr unsigned kFolderOwner = 60001;
inline constexpr unsigned kAttacker = 60002;
inline constexpr unsigned kVictim = 60003;

/// A symbolic link at `link` to `target`, owned by `owner`. False when it could not be made so.
bool PlantLink(
    const std::filesystem::path &target, const std::filesystem::path &link, unsigned owner);

/// In `dir`, which others may then enter: `group`, a folder the group shares (2775, owned by
/// kFolderOwner), and `home`, the victim's own folder, which is to hold `precious`.
struct GroupFolder
{
    std::filesystem::path group;
    std::filesystem::path home;
    std::filesystem::path precious;
};
std::optional<GroupFolder> MakeGroupFolder(const std::filesystem::path &dir);

} // namespace didirade::test
