// Fault injection for the writers, without root and without any permission: while a Schreibgrenze
// lives, every write of this process that would make a file longer than the given number of bytes
// fails (EFBIG; a write that crosses the limit is cut short at it), as on a disk that is full after
// those bytes. Based on the process's file-size limit; the signal that the limit raises is ignored
// meanwhile. A read-only folder is the other fault; while a Rechtepruefung lives, it holds for root too.
#pragma once

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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

// While it lives, the calling thread is held to the permissions of files and folders as any other
// user is: root's overrides of them (reading, writing, searching and owning) leave its effective
// capabilities and come back afterwards. For a user other than root it changes nothing. Programs the
// thread starts are not bound by it.
class Rechtepruefung {
  public:
    Rechtepruefung() {
        kopf_.version = _LINUX_CAPABILITY_VERSION_3;
        kopf_.pid = 0;
        if (::syscall(SYS_capget, &kopf_, alt_) != 0)
            return;
        __user_cap_data_struct neu[2] = {alt_[0], alt_[1]};
        for (const int c : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            neu[c / 32].effective &= ~(1u << (c % 32));
        gesetzt_ = ::syscall(SYS_capset, &kopf_, neu) == 0;
    }
    ~Rechtepruefung() {
        if (gesetzt_)
            ::syscall(SYS_capset, &kopf_, alt_);
    }
    Rechtepruefung(const Rechtepruefung &) = delete;
    Rechtepruefung &operator=(const Rechtepruefung &) = delete;

    // True when a read-only folder now refuses a new file (else the test proves nothing).
    bool wirkt() const {
        char muster[] = "/tmp/quenzel-rechte-XXXXXX";
        if (::mkdtemp(muster) == nullptr)
            return false;
        const std::string ordner = muster, datei = ordner + "/probe";
        ::chmod(ordner.c_str(), 0500);
        std::FILE *f = std::fopen(datei.c_str(), "w");
        if (f != nullptr)
            std::fclose(f);
        ::chmod(ordner.c_str(), 0700);
        std::error_code fehler;
        std::filesystem::remove_all(ordner, fehler);
        return f == nullptr;
    }

  private:
    __user_cap_header_struct kopf_{};
    __user_cap_data_struct alt_[2]{};
    bool gesetzt_ = false;
};

} // namespace schreibtest
