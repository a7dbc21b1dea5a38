// Loading libgeomlib.so on first use and calling its routines.
#include "geomlibladen.h"

#include "geomlib.h"

#include <dlfcn.h>

#include <filesystem>

namespace geomlib {

namespace {

// Either wholly empty or wholly filled: a non-null handle means that all four pointers are valid,
// and routinen() relies on this.
struct Routinen {
    void* handle = nullptr;
    geomlib_lschnittpunktn_t* lschnittpunktn = nullptr;
    geomlib_klschnittpunktneu_t* klschnittpunktneu = nullptr;
    geomlib_kschnittpunkt_t* kschnittpunkt = nullptr;
    geomlib_kdatdeg_t* kdatdeg = nullptr;
};

// An empty path means that standardpfad() is used.
std::string& gewaehlterpfad() {
    static std::string pfad;
    return pfad;
}

Routinen& geladen() {
    static Routinen r;
    return r;
}

// Looks beside the running executable, so the working directory does not matter. If the link
// cannot be read, the bare bibliotheksname is left for dlopen to resolve.
std::string standardpfad() {
    std::error_code fehler;
    const std::filesystem::path programm = std::filesystem::read_symlink("/proc/self/exe", fehler);
    if (fehler)
        return bibliotheksname;
    return (programm.parent_path() / bibliotheksname).string();
}

// The cast is unchecked: F must be the geomlib.h type belonging to name.
template <typename F> F* suche(void* handle, const char* name, const std::string& pfad) {
    void* f = dlvsym(handle, name, GEOMLIB_VERSION);
    if (!f)
        throw Ladefehler(pfad + ": " + name + " fehlt");
    return reinterpret_cast<F*>(f);
}

const Routinen& routinen() {
    Routinen& r = geladen();
    if (r.handle)
        return r;
    const std::string pfad = gewaehlterpfad().empty() ? standardpfad() : gewaehlterpfad();
    // RTLD_NOW makes unresolved functions fail here instead of during a later call; RTLD_LOCAL
    // keeps this kschnittpunkt out of the global symbol scope.
    void* handle = dlopen(pfad.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror may return null, which must not reach the exception as text.
        const char* grund = dlerror();
        throw Ladefehler(grund ? grund : pfad);
    }
    // Filled aside and copied to r only when complete. If a symbol is missing, the library is
    // closed, r stays empty and the next call tries again.
    Routinen neu;
    neu.handle = handle;
    try {
        neu.lschnittpunktn = suche<geomlib_lschnittpunktn_t>(handle, "lschnittpunktn", pfad);
        neu.klschnittpunktneu = suche<geomlib_klschnittpunktneu_t>(handle, "klschnittpunktneu", pfad);
        neu.kschnittpunkt = suche<geomlib_kschnittpunkt_t>(handle, "kschnittpunkt", pfad);
        neu.kdatdeg = suche<geomlib_kdatdeg_t>(handle, "kdatdeg", pfad);
    } catch (...) {
        dlclose(handle);
        throw;
    }
    r = neu;
    return r;
}

} // namespace

// Loads nothing itself: a bad path shows only as a Ladefehler from the next routine call. All old
// pointers are dropped together with the handle, since they point into the closed library.
void setzebibliothek(const std::string& pfad) {
    Routinen& r = geladen();
    if (r.handle)
        dlclose(r.handle);
    r = Routinen{};
    gewaehlterpfad() = pfad;
}

// The inputs are copies, so their addresses can be passed on without exposing the caller's
// variables. If loading throws, the outputs stay unwritten.
void lschnittpunktn(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                    double& x, double& y, int16_t& flag) {
    routinen().lschnittpunktn(&x1, &y1, &x2, &y2, &x3, &y3, &x4, &y4, &x, &y, &flag);
}

void klschnittpunktneu(double x1, double y1, double x2, double y2, double cx, double cy, double r, double a1,
                       double a2, double& ix1, double& iy1, int16_t& ok1, double& ix2, double& iy2,
                       int16_t& ok2) {
    routinen().klschnittpunktneu(&x1, &y1, &x2, &y2, &cx, &cy, &r, &a1, &a2, &ix1, &iy1, &ok1, &ix2, &iy2, &ok2);
}

void kschnittpunkt(double cx1, double cy1, double r1, double a11, double a12, double cx2, double cy2,
                   double r2, double a21, double a22, double& ix1, double& iy1, int16_t& ok1, double& ix2,
                   double& iy2, int16_t& ok2) {
    routinen().kschnittpunkt(&cx1, &cy1, &r1, &a11, &a12, &cx2, &cy2, &r2, &a21, &a22, &ix1, &iy1, &ok1, &ix2,
                             &iy2, &ok2);
}

// Unlike the arc angles of the intersection routines, winkel is in degrees.
void kdatdeg(double cx, double cy, double r, double winkel, double& x, double& y) {
    routinen().kdatdeg(&cx, &cy, &r, &winkel, &x, &y);
}

} // namespace geomlib
