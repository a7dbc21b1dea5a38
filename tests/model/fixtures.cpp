// Small drawings, recording fake of the main window and temporary folders for the model tests.
#include "fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace modelltest {

// Builds small drawings, records what the model reports to its window, and manages scratch folders
// for the tests. The drawing helpers append through the two functions here, whose ASSERT_TRUE ends
// only the helper itself, so the calling test runs on after a refusal. Recorded calls become
// prefixed strings in one list, which keeps their order across the different kinds.
void haenge(Elementtabelle& t, const Linie& l) { ASSERT_TRUE(haengelinie(t, l)); }
void haenge(Elementtabelle& t, const Bogen& b) { ASSERT_TRUE(haengebogen(t, b)); }

void quadrat(Elementtabelle& t, double x, double y, double s, int16_t objekt) {
    haenge(t, linie(x, y, x + s, y, objekt));
    haenge(t, linie(x + s, y, x + s, y + s, objekt));
    haenge(t, linie(x + s, y + s, x, y + s, objekt));
    haenge(t, linie(x, y + s, x, y, objekt));
}

void kreis(Elementtabelle& t, double mx, double my, double r, int16_t objekt) {
    haenge(t, bogen(mx, my, r, 0, 180, objekt));
    haenge(t, bogen(mx, my, r, 180, 360, objekt));
}

void Protokoll::meldung(const std::string& text, const std::string& titel, Symbol symbol) {
    // Any symbol other than the two named ones is recorded as "keins".
    const char* s = symbol == Symbol::kritisch ? "kritisch" : symbol == Symbol::information ? "info" : "keins";
    ereignisse.push_back("meldung:" + text + "|" + titel + "|" + s);
}

void Protokoll::zeichneLinie(float x1, float y1, float x2, float y2, int32_t farbe) {
    std::ostringstream s;
    s << "linie:" << x1 << "," << y1 << "," << x2 << "," << y2 << "," << farbe;
    ereignisse.push_back(s.str());
}

std::vector<std::string> Protokoll::meldungen() const {
    std::vector<std::string> m;
    for (const std::string& e : ereignisse)
        if (e.rfind("meldung:", 0) == 0)
            m.push_back(e);
    return m;
}

Ordner::Ordner() {
    static int zaehler = 0;
    // The process id separates test programs running at once, the counter the folders within one.
    pfad_ = std::filesystem::temp_directory_path() /
            ("quenzel-model-" + std::to_string(getpid()) + "-" + std::to_string(++zaehler));
    // An earlier process with the same id may have left a folder behind.
    std::filesystem::remove_all(pfad_);
    std::filesystem::create_directories(pfad_);
}

Ordner::~Ordner() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(pfad_, ec);
}

void Ordner::schreibe(const std::string& name, const std::vector<std::string>& zeilen) const {
    // Binary mode keeps the CR LF written below unchanged on every platform.
    std::ofstream f(pfad_ / name, std::ios::binary);
    for (const std::string& z : zeilen)
        f << z << "\r\n";
}

std::string Ordner::lies(const std::string& name) const {
    std::ifstream f(pfad_ / name, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace modelltest
