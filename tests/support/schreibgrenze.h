// Fault injection for the writers, without root and without any permission: while a Schreibgrenze
// lives, every write of this process that would make a file longer than the given number of bytes
// fails (EFBIG; a write that crosses the limit is cut short at it), as on a disk that is full after
// those bytes. Based on the process's file-size limit; the signal that the limit raises is ignored
// meanwhile. A read-only folder is the other fault; it holds only for a user other than root.
#pragma once

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace schreibtest {

class Schreibgrenze {
  public:
    explicit Schreibgrenze(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &alt_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit neu = alt_;
        neu.rlim_cur = bytes;
        wirkt_ = ::setrlimit(RLIMIT_FSIZE, &neu) == 0;
    }
    ~Schreibgrenze() {
        ::setrlimit(RLIMIT_FSIZE, &alt_);
        std::signal(SIGXFSZ, signal_);
    }
    Schreibgrenze(const Schreibgrenze &) = delete;
    Schreibgrenze &operator=(const Schreibgrenze &) = delete;

    // False when the limit could not be set (the test then proves nothing).
    bool wirkt() const { return wirkt_; }

  private:
    rlimit alt_{};
    void (*signal_)(int) = SIG_DFL;
    bool wirkt_ = false;
};

// True when permissions hold for this process: root writes into read-only folders anyway.
inline bool rechtegelten() { return ::geteuid() != 0; }

} // namespace schreibtest
