#include "file_size_limit.h"

namespace didirade::test {

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    if (getrlimit(RLIMIT_FSIZE, &m_saved) != 0)
        return;
    // Past the limit the write fails with EFBIG instead of the signal ending the test.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = m_saved;
    small.rlim_cur = bytes;
    m_active = setrlimit(RLIMIT_FSIZE, &small) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (m_active)
        setrlimit(RLIMIT_FSIZE, &m_saved);
    if (m_previousHandler)
        std::signal(SIGXFSZ, m_previousHandler);
}

} // namespace didirade::test
