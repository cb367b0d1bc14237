// Running a piece of a test in a child process, for faults that need another user, another mount
// or a limit that must not touch the test itself.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>

namespace didirade::test {

/// Exit status of a child that could not set up the fault it was to provoke; the test skips.
inline constexpr int kCannotProvoke = 77;

/// Runs `body` in a forked child and returns its exit status, or 128 + the signal that ended it.
int RunInChild(const std::function<int()> &body);

/// In a child: from root to the ordinary user "nobody", so that permissions apply. True when the
/// process is an ordinary user afterwards (as it already is when the tests run as one; they then
/// take the owner's permissions away too).
bool BecomeOrdinaryUser();

/// In a child, from root: the user `user` whose only group is `group`, as another member of a group
/// that shares a folder would run. The ids need no account. False when the process is no root.
bool BecomeGroupMember(unsigned user, unsigned group);

/// In a child: a mount namespace of its own with a small tmpfs at `folder`, read-only when asked.
/// False where the system does not allow it.
bool MountSmallFileSystem(const std::filesystem::path &folder, std::size_t bytes, bool readOnly);

/// Another process that holds a write lock on `file`, taken the ordinary way (fcntl), until this
/// ends.
class WriteLockHolder
{
public:
    explicit WriteLockHolder(const std::filesystem::path &file);
    ~WriteLockHolder();
    WriteLockHolder(const WriteLockHolder &) = delete;
    WriteLockHolder &operator=(const WriteLockHolder &) = delete;

    /// Whether the other process has the lock.
    bool held() const { return m_held; }

private:
    int m_child = -1;
    int m_release = -1; ///< closing it lets the other process end
    bool m_held = false;
};

} // namespace didirade::test
