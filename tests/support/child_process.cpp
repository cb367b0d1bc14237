/*
 * Test helpers that set up a fault in a forked child. RunInChild runs a body there and turns how
 * the child ended into an int, while the other functions change the child's user, groups or mounts
 * before the body provokes the fault. WriteLockHolder keeps a second process holding an fcntl
 * lock. It uses one pipe to learn whether the lock was taken and another whose closing tells that
 * process to end.
 */
#include "child_process.h"

#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace didirade::test {

int RunInChild(const std::function<int()> &body)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        int status = 1;
        // An exception becomes exit status 1 instead of unwinding through the forked copy of the
        // test runner.
        try {
            status = body();
        } catch (const std::exception &) {
            status = 1;
        }
        ::_exit(status);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    // A child ended by a signal returns 128 plus its number, so signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool BecomeOrdinaryUser()
{
    constexpr uid_t kNobody = 65534;
    // Root's supplementary groups would still grant what the test means to deny.
    if (::geteuid() == 0
        && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
        return false;
    return ::geteuid() != 0;
}

bool BecomeGroupMember(unsigned user, unsigned group)
{
    const gid_t groups[] = {group};
    return ::geteuid() == 0 && ::setgroups(1, groups) == 0 && ::setgid(group) == 0
        && ::setuid(user) == 0;
}

bool MountSmallFileSystem(const std::filesystem::path &folder, std::size_t bytes, bool readOnly)
{
    if (::unshare(CLONE_NEWNS) != 0)
        return false;
    // Nothing mounted here may reach the rest of the machine.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    const std::string options = "size=" + std::to_string(bytes);
    return ::mount(
               "didirade-test", folder.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, options.c_str())
        == 0;
}

WriteLockHolder::WriteLockHolder(const std::filesystem::path &file)
{
    int ready[2], release[2];
    if (::pipe(ready) != 0)
        return;
    if (::pipe(release) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    m_child = ::fork();
    if (m_child == 0) {
        // Its own copy of the writing end would keep the read below from ever ending.
        ::close(release[1]);
        const int fd = ::open(file.c_str(), O_RDWR);
        struct flock lock
        {
        };
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        const char locked = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
        [[maybe_unused]] const auto told = ::write(ready[1], &locked, 1);
        char byte;
        [[maybe_unused]] const auto ended = ::read(release[0], &byte, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    m_release = release[1];
    char locked = 'n';
    // Needs a successful fork and a 'y' from the child; a failed open or lock, or a child that
    // ended before writing, leaves m_held false.
    m_held = m_child > 0 && ::read(ready[0], &locked, 1) == 1 && locked == 'y';
    ::close(ready[0]);
}

// Closing m_release ends the child's read with end-of-file, so the child exits and is reaped here.
WriteLockHolder::~WriteLockHolder()
{
    ::close(m_release);
    if (m_child > 0)
        ::waitpid(m_child, nullptr, 0);
}

} // namespace didirade::test
