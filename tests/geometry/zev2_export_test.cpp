// Tests of libzev2.so as the programs see it: every routine found by its export name at run time,
// and no other symbol of ours exported.
#include "zev2.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

// Opens the shared library at run time, looks its routines up by name and calls four of them with
// inputs whose results are easily worked out by hand. A second test lists the file's dynamic
// symbols with the nm tool and compares the names with this table. Both tests depend on the table:
// a listed name that the library lacks fails the lookup, and an exported name that is not listed
// fails the set comparison. Pointers obtained through a Library object are usable only while that
// object lives, because its destructor closes the handle.
const std::array<const char *, 22> kExports = {
    "winkelx",       "winkelxb",  "differenz", "kdaten",   "kdaten2",       "rounder",
    "mpause",        "ersatz1",   "ersatz2",   "bilz",     "lskalieren",    "kskalieren",
    "drehlinie",     "drehkreis", "rech",      "comparer", "lschnittpunkt", "klschnittpunkt",
    "kschnittpunkt", "roundl",    "roundkl",   "roundkk",
};

class Library {
  public:
    Library() : handle_(dlopen(ZEV2_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL)) {}
    ~Library() {
        if (handle_)
            dlclose(handle_);
    }
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;

    bool loaded() const { return handle_ != nullptr; }

    // F is a function type: decltype(winkelx) takes the signature from the header without linking
    // to the routine, and void gives the bare address. An unknown name yields null, which the
    // callers check before they call.
    template <typename F> F *find(const char *name) const {
        return reinterpret_cast<F *>(dlsym(handle_, name));
    }

  private:
    void *handle_;
};

TEST(Zev2Library, ResolvesEveryExportByNameAtRunTime) {
    const Library lib;
    ASSERT_TRUE(lib.loaded()) << dlerror();
    for (const char *name : kExports)
        EXPECT_NE(lib.find<void>(name), nullptr) << name;

    auto *angle = lib.find<decltype(winkelx)>("winkelx");
    ASSERT_NE(angle, nullptr);
    double x1 = 0, y1 = 0, x2 = -1, y2 = 0, w = 0;
    angle(&x1, &y1, &x2, &y2, &w);
    EXPECT_DOUBLE_EQ(w, 3.141592653589793);

    auto *round = lib.find<decltype(rounder)>("rounder");
    ASSERT_NE(round, nullptr);
    // 0.375 is exact in binary, so it is a true tie at two decimals and must go up to 0.38.
    double x = 0.375;
    std::int16_t n = 2;
    round(&x, &n);
    EXPECT_EQ(x, 0.38);

    auto *clip = lib.find<decltype(bilz)>("bilz");
    ASSERT_NE(clip, nullptr);
    // The line starts 100 left of x = 0, so the clipped start must lie at 0.
    double cx1 = -100, cy1 = 240, cx2 = 320, cy2 = 240;
    std::int16_t off = -1;
    clip(&cx1, &cy1, &cx2, &cy2, &off);
    EXPECT_DOUBLE_EQ(cx1, 0);
    EXPECT_EQ(off, 0);

    // The fillet of two lines is exported under the C library's name roundl: it must be ours.
    auto *fillet = lib.find<decltype(zev2_roundl)>("roundl");
    ASSERT_NE(fillet, nullptr);
    // Two lines leave the origin along the axes, so with radius 1 the fillet's centre is 1 away
    // from both, at (1, 1).
    double lx1 = 0, ly1 = 0, lx2 = 10, ly2 = 0, lx3 = 0, ly3 = 0, lx4 = 0, ly4 = 10, r = 1;
    double fcx = 0, fcy = 0, a1 = 0, a2 = 0, dw = 0;
    std::int16_t err = -1, mode = 0;
    fillet(&lx1, &ly1, &lx2, &ly2, &lx3, &ly3, &lx4, &ly4, &r, &fcx, &fcy, &a1, &a2, &err, &dw, &mode);
    EXPECT_EQ(err, 0);
    EXPECT_NEAR(fcx, 1, 1e-9);
    EXPECT_NEAR(fcy, 1, 1e-9);
}

// Symbols that the tool chain puts into every shared library.
bool toolChainSymbol(const std::string &name, char type) {
    static const std::set<std::string> kStandard = {"_init", "_fini", "_edata", "_end", "__bss_start"};
    // Absolute symbols name the library's symbol version, not code.
    return type == 'A' || kStandard.count(name) > 0;
}

TEST(Zev2Library, ExportsExactlyTheTwentyTwoRoutines) {
    const std::string command = std::string(ZEV2_NM) + " -D --defined-only '" + ZEV2_LIBRARY_PATH + "'";
    // The deleter closes the pipe on every way out of the test.
    std::unique_ptr<FILE, int (*)(FILE *)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_NE(pipe, nullptr) << command;
    std::set<std::string> exported;
    char line[512];
    while (fgets(line, sizeof line, pipe.get())) {
        std::istringstream fields(line);
        std::string address, type, name;
        if (!(fields >> address >> type >> name))
            continue;
        // nm may append a version after an @. Without an @, find gives npos and substr keeps the
        // whole name.
        name = name.substr(0, name.find('@'));
        if (!toolChainSymbol(name, type[0]))
            exported.insert(name);
    }
    EXPECT_EQ(exported, std::set<std::string>(kExports.begin(), kExports.end()));
}

} // namespace
