#pragma once
// Makes every file write of this process fail past a size, as a full disk
// does, without needing a small disk: the system refuses to grow any file
// beyond `bytes` while the object lives.

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace testing_support {

class WriteFault {
public:
    explicit WriteFault(qint64 bytes) {
#ifdef Q_OS_UNIX
        // Without this the process would be killed instead of told.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = rlim_t(bytes);
        active_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
#else
        Q_UNUSED(bytes);
#endif
    }
    ~WriteFault() {
#ifdef Q_OS_UNIX
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
#endif
    }
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;
    // False where the system cannot limit file sizes: the test should skip.
    bool active() const { return active_; }

private:
    bool active_ = false;
#ifdef Q_OS_UNIX
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
#endif
};

} // namespace testing_support
