// Element table primitives: append, delete, angle-in-arc test, snapshot set and clearing.
#include "elementtabelle.h"

#include "zev2.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace editormodel {

Modell::Modell(EditorUi* oberflaeche) : ui_(oberflaeche ? oberflaeche : &stille_) {}

void Modell::setzeUi(EditorUi* oberflaeche) { ui_ = oberflaeche ? oberflaeche : &stille_; }

bool platzfuer(const Elementtabelle& t, int32_t linien, int32_t boegen) {
    return t.linienanzahl + linien <= maxelemente && t.boegenanzahl + boegen <= maxelemente;
}

bool haengelinie(Elementtabelle& t, const Linie& l) {
    if (t.linienanzahl >= maxelemente)
        return false;
    t.linien[t.linienanzahl] = l;
    t.reihenfolge[t.elementanzahl()] = t.linienanzahl;
    ++t.linienanzahl;
    return true;
}

bool haengebogen(Elementtabelle& t, const Bogen& b) {
    if (t.boegenanzahl >= maxelemente)
        return false;
    t.boegen[t.boegenanzahl] = b;
    t.reihenfolge[t.elementanzahl()] = bogenref + t.boegenanzahl;
    ++t.boegenanzahl;
    return true;
}

namespace {

// Walks the counted order list once: lowers every reference in (ref, obergrenze) by one and removes
// the last entry equal to ref.
void entferneausreihenfolge(Elementtabelle& t, int32_t ref, int32_t obergrenze) {
    const int32_t n = t.elementanzahl();
    int32_t* r = t.reihenfolge.data();
    int32_t p = -1;
    for (int32_t k = 0; k < n; ++k) {
        if (r[k] == ref)
            p = k;
        else if (r[k] > ref && r[k] < obergrenze)
            --r[k];
    }
    if (p >= 0)
        std::move(r + p + 1, r + n + 1, r + p);
}

} // namespace

void loeschelinie(Elementtabelle& t, int32_t i) {
    const int32_t n = t.linienanzahl;
    if (i < 0 || i >= n)
        return;
    std::move(t.linien.begin() + i + 1, t.linien.begin() + n + 1, t.linien.begin() + i);
    entferneausreihenfolge(t, i, bogenref);
    --t.linienanzahl;
}

void loeschebogen(Elementtabelle& t, int32_t i) {
    const int32_t n = t.boegenanzahl;
    if (i < 0 || i >= n)
        return;
    std::move(t.boegen.begin() + i + 1, t.boegen.begin() + n + 1, t.boegen.begin() + i);
    entferneausreihenfolge(t, bogenref + i, INT32_MAX);
    --t.boegenanzahl;
}

void imbogen(double cx, double cy, double a1, double a2, double px, double py, int16_t& flag) {
    double w = 0;
    winkelx(&cx, &cy, &px, &py, &w);
    if (a1 < a2)
        flag = (w < a1 || w > a2) ? 1 : 0;
    else
        flag = ((w >= a1 && w <= 6.28318530717959) || (w >= 0 && w <= a2)) ? 0 : 1;
}

void kopieretabelle(const Elementtabelle& von, Elementtabelle& nach) {
    std::copy_n(von.linien.begin(), von.linienanzahl, nach.linien.begin());
    std::copy_n(von.boegen.begin(), von.boegenanzahl, nach.boegen.begin());
    std::copy_n(von.reihenfolge.begin(), von.elementanzahl(), nach.reihenfolge.begin());
    nach.linienanzahl = von.linienanzahl;
    nach.boegenanzahl = von.boegenanzahl;
}

void merkestand(Modell& m) { kopieretabelle(m.tabelle, m.zwischenstand); }

void holestand(Modell& m) { kopieretabelle(m.zwischenstand, m.tabelle); }

namespace {

// Sets the bytes of a vector to zero, which is the value of an empty line, arc or slot, touching as
// few pages as it can: every first write to a page costs far more than the writing itself, and the
// editor's tables are mostly untouched or zero when they are cleared for a take-over. Pages that are
// not in memory are given back instead of written: the table's memory is never shared, so they read
// as zero afterwards.
template <typename T>
void nulle(Festtabelle<T>& v) {
    char* const anfang = reinterpret_cast<char*>(v.data());
    const size_t bytes = v.size() * sizeof(T);
    const long groesse = sysconf(_SC_PAGESIZE);
    if (groesse <= 0 || groesse > 65536) {
        std::memset(anfang, 0, bytes);
        return;
    }
    const auto seite = static_cast<size_t>(groesse);
    const auto adresse = reinterpret_cast<uintptr_t>(anfang);
    char* const a = anfang + (seite - adresse % seite) % seite;
    char* const e = anfang + bytes - (adresse + bytes) % seite;
    if (e <= a || static_cast<size_t>(e - a) < 16 * seite) {
        std::memset(anfang, 0, bytes);
        return;
    }
    std::memset(anfang, 0, static_cast<size_t>(a - anfang));
    std::memset(e, 0, static_cast<size_t>(anfang + bytes - e));
    const size_t seiten = static_cast<size_t>(e - a) / seite;
    std::vector<unsigned char> da(seiten);
    if (mincore(a, static_cast<size_t>(e - a), da.data()) != 0) {
        std::memset(a, 0, static_cast<size_t>(e - a));
        return;
    }
    // Pages in memory are written where they are not zero already (a page only read so far is the
    // system's shared zero page, and writing it would cost a fresh page); runs of the others are
    // given back.
    const std::vector<char> nullseite(seite);
    for (size_t i = 0; i < seiten;) {
        char* const von = a + i * seite;
        if ((da[i] & 1) != 0) {
            if (std::memcmp(von, nullseite.data(), seite) != 0)
                std::memset(von, 0, seite);
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < seiten && (da[j] & 1) == 0)
            ++j;
        const size_t laenge = (j - i) * seite;
        if (madvise(von, laenge, MADV_DONTNEED) != 0)
            std::memset(von, 0, laenge);
        i = j;
    }
}

void leere(Elementtabelle& t) {
    nulle(t.linien);
    nulle(t.boegen);
    nulle(t.reihenfolge);
    t.linienanzahl = 0;
    t.boegenanzahl = 0;
}

} // namespace

void loescheall(Modell& m) {
    leere(m.tabelle);
    leere(m.zwischenstand);
    nulle(m.eckenliste);
    m.eckenanzahl = 0;
    m.ausgangssatz = Ausgangssatz{};
    m.stegliste = Stegliste{};
    m.ergebnispuffer = Ergebnispuffer{};
    m.sichtfenster = Sichtfenster{};
    m.zeichenfarbe = 0;
    m.c3faktor = 1.0;
    m.ui().loescheFensterzustand();
}

void bogenanfang(const Bogen& b, double& x, double& y) {
    x = b.mx + b.radius * std::cos(b.startwinkel * gradzurad);
    y = b.my + b.radius * std::sin(b.startwinkel * gradzurad);
}

void bogenende(const Bogen& b, double& x, double& y) {
    x = b.mx + b.radius * std::cos(b.endwinkel * gradzurad);
    y = b.my + b.radius * std::sin(b.endwinkel * gradzurad);
}

double faltewinkel(double grad) {
    // Values so large that a step of 360 no longer changes them would never leave the loops below;
    // the remainder brings them into reach first (ordinary angles never take this branch).
    if (!(std::fabs(grad) < 1e9))
        grad = std::fmod(grad, 360.0);
    while (grad > 360)
        grad -= 360;
    while (grad < 0)
        grad += 360;
    return grad;
}

void faltealleboegen(Elementtabelle& t) {
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        t.boegen[k].startwinkel = faltewinkel(t.boegen[k].startwinkel);
        t.boegen[k].endwinkel = faltewinkel(t.boegen[k].endwinkel);
    }
}

} // namespace editormodel
