// How long we wait for a lock that another program holds: a little, never for good, so that
// nobody, not even another user, can hold a conversion or a save up.
#pragma once

#include <chrono>
#include <thread>

namespace didirade::detail {

inline constexpr std::chrono::milliseconds kLockPatience {2000};
inline constexpr std::chrono::milliseconds kLockRetryInterval {10};

/// When a lock sought from now on is given up.
inline std::chrono::steady_clock::time_point LockDeadline()
{
    return std::chrono::steady_clock::now() + kLockPatience;
}

/// Calls `tryLock` until it returns true or `deadline` has passed; true when it got the lock.
template<typename TryLock>
bool RetryLock(TryLock tryLock, std::chrono::steady_clock::time_point deadline = LockDeadline())
{
    while (!tryLock()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kLockRetryInterval);
    }
    return true;
}

} // namespace didirade::detail
