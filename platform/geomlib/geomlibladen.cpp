// Loading libgeomlib.so on first use and calling its routines.
#include "geomlibladen.h"

#include "geomlib.h"

#include <dlfcn.h>

#include <filesystem>

namespace geomlib {

namespace {

struct Routinen {
    void* handle = nullptr;
    geomlib_lschnittpunktn_t* lschnittpunktn = nullptr;
    geomlib_klschnittpunktneu_t* klschnittpunktneu = nullptr;
    geomlib_kschnittpunkt_t* kschnittpunkt = nullptr;
    geomlib_kdatdeg_t* kdatdeg = nullptr;
};

std::string& gewaehlterpfad() {
    static std::string pfad;
    return pfad;
}

Routinen& geladen() {
    static Routinen r;
    return r;
}

std::string standardpfad() {
    std::error_code fehler;
    const std::filesystem::path programm = std::filesystem::read_symlink("/proc/self/exe", fehler);
    if (fehler)
        return bibliotheksname;
    return (programm.parent_path() / bibliotheksname).string();
}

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
    void* handle = dlopen(pfad.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* grund = dlerror();
        throw Ladefehler(grund ? grund : pfad);
    }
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

void rundungvergessen();

} // namespace

void setzebibliothek(const std::string& pfad) {
    Routinen& r = geladen();
    if (r.handle)
        dlclose(r.handle);
    r = Routinen{};
    rundungvergessen();
    gewaehlterpfad() = pfad;
}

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

void kdatdeg(double cx, double cy, double r, double winkel, double& x, double& y) {
    routinen().kdatdeg(&cx, &cy, &r, &winkel, &x, &y);
}

namespace {

struct Rundungsbindung {
    void* handle = nullptr;
    Rundungsroutinen tabelle;
    const Rundungsroutinen* ersatz = nullptr;
};

Rundungsbindung& rundungsbindung() {
    static Rundungsbindung b;
    return b;
}

void rundungvergessen() {
    Rundungsbindung& b = rundungsbindung();
    if (b.handle)
        dlclose(b.handle);
    b.handle = nullptr;
    b.tabelle = Rundungsroutinen{};
}

} // namespace

const Rundungsroutinen& rundung() {
    Rundungsbindung& b = rundungsbindung();
    if (b.ersatz)
        return *b.ersatz;
    if (b.handle)
        return b.tabelle;
    const std::string pfad = gewaehlterpfad().empty() ? standardpfad() : gewaehlterpfad();
    void* handle = dlopen(pfad.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* grund = dlerror();
        throw Ladefehler(grund ? grund : pfad);
    }
    Rundungsroutinen t;
    try {
        t.getkl2 = suche<geomlib_getkl2_t>(handle, "getkl2", pfad);
        t.kliner = suche<geomlib_kliner_t>(handle, "kliner", pfad);
        t.klrund = suche<geomlib_klrund_t>(handle, "klrund", pfad);
        t.gettyp2 = suche<geomlib_gettyp2_t>(handle, "gettyp2", pfad);
        t.runde1b = suche<geomlib_runde_t>(handle, "runde1b", pfad);
        t.runde2b = suche<geomlib_runde_t>(handle, "runde2b", pfad);
        t.runde3b = suche<geomlib_runde_t>(handle, "runde3b", pfad);
        t.runde3bc = suche<geomlib_runde_t>(handle, "runde3bc", pfad);
        t.runde4b = suche<geomlib_runde_t>(handle, "runde4b", pfad);
        t.runde4bc = suche<geomlib_runde_t>(handle, "runde4bc", pfad);
        t.runder1c = suche<geomlib_ausrundung_t>(handle, "runder1c", pfad);
        t.sroundm1 = suche<geomlib_ausrundung_t>(handle, "sroundm1", pfad);
        t.sround2 = suche<geomlib_ausrundung_t>(handle, "sround2", pfad);
        t.sround22x = suche<geomlib_ausrundung_t>(handle, "sround22x", pfad);
    } catch (...) {
        dlclose(handle);
        throw;
    }
    b.handle = handle;
    b.tabelle = t;
    return b.tabelle;
}

void setzerundung(const Rundungsroutinen* ersatz) { rundungsbindung().ersatz = ersatz; }

} // namespace geomlib
