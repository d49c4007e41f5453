#pragma once
// A write that fails as on a full disk, without privileges: while a
// FileSizeLimit lives, no file may grow past `bytes` (RLIMIT_FSIZE), and a
// write past it fails with EFBIG instead of raising SIGXFSZ, which is
// ignored meanwhile. Keep its scope to the write under test: the limit holds
// for every file of the process, the test's own output included.

#include <csignal>
#include <sys/resource.h>

namespace vx::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_old.rlim_max};
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // False when the limit could not be set (the test should say so).
    bool active() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
    bool m_set = false;
};

} // namespace vx::test
