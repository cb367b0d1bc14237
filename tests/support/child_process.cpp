#include "child_process.h"

#include <cerrno>
#include <exception>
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

} // namespace didirade::test
