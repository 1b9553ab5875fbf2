#pragma once
// A disk that fills up, for tests of writes that break off.
#include <sys/resource.h>

#include <csignal>

namespace tov::test {

// A disk that fills up: while it lives, no file of this process may grow
// beyond `bytes` (a write past it fails instead of raising a signal). With
// `on` false it changes nothing, so that a table of cases can hold both.
class FullDisk {
public:
    explicit FullDisk(bool on, unsigned long bytes = 64) : on_(on) {
        if (!on_) return;
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() {
        if (!on_) return;
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    bool on_;
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

}  // namespace tov::test
