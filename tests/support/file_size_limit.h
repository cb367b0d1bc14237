// Makes writes fail part way, as a full disk would, for as long as the guard lives.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace didirade::test {

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    /// False when the limit could not be set; the test then proves nothing.
    bool active() const { return m_active; }

private:
    rlimit m_saved {};
    void (*m_previousHandler)(int) = nullptr;
    bool m_active = false;
};

} // namespace didirade::test
