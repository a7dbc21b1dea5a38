// Shared pieces of merge and subtraction.
#include "objektverknuepfung.h"

#include "geometrie.h"
#include "schnittpunkte.h"
#include "konturanalyse.h"
#include "undo.h"
#include "zellpaare.h"

#include "befehlsfehler.h"
#include "geomlibladen.h"

#include <algorithm>
#include <cmath>

namespace editorops {

using namespace editormodel;

namespace {

// Coinciding lines: ends agree within this (strict).
constexpr double linientol = 0.001;
// Coinciding arcs: centres and radii within this, angles within the second (radians), strict.
constexpr double bogentol = 0.05;
constexpr double winkeltol = 0.001;
// Shared edges: the points that tell the sides lie this far off the middle of the edge (at most a
// quarter of its length, and of an arc's radius).
constexpr double seitenabstand = 0.01;

bool nahe(double a, double b, double tol) { return std::fabs(a - b) < tol; }

bool anderesobjekt(int16_t a, int16_t b, int16_t o1, int16_t o2) {
    return (a == o1 && b == o2) || (a == o2 && b == o1);
}

void sortiere(std::vector<int32_t>& ids) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

} // namespace

bool boxenueberlappen(Elementtabelle& t, int16_t objekt1, int16_t objekt2) {
    double ax0 = 0, ay0 = 0, ax1 = 0, ay1 = 0, bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    minmaxobj(t, ax0, ay0, ax1, ay1, objekt1);
    minmaxobj(t, bx0, by0, bx1, by1, objekt2);
    return !(ax1 < bx0 || bx1 < ax0 || ay1 < by0 || by1 < ay0);
}

void deckungsgleichelinien(const Elementtabelle& t, int16_t objekt1, int16_t objekt2,
                           const std::function<bool(int32_t, int32_t)>& besuch) {
    // A copy lies either way round: its start near the one end and its end near the other.
    Zellpaare zellen(4 * linientol);
    for (int32_t j = 0; j < t.linienanzahl; ++j) {
        const Linie& l = t.linien[j];
        if (l.objekt == objekt1 || l.objekt == objekt2)
            zellen.fuegeein(l.x1, l.y1, l.x2, l.y2, j);
    }
    zellen.baue();
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        const Linie& a = t.linien[i];
        if (a.objekt != objekt1 && a.objekt != objekt2)
            continue;
        ids.clear();
        zellen.umgebung(a.x1, a.y1, a.x2, a.y2, ids);
        zellen.umgebung(a.x2, a.y2, a.x1, a.y1, ids);
        // The tests first, then the visits in the order of j.
        std::size_t n = 0;
        for (const int32_t j : ids) {
            if (j <= i)
                continue;
            const Linie& b = t.linien[j];
            if (!anderesobjekt(a.objekt, b.objekt, objekt1, objekt2))
                continue;
            const bool vor = nahe(a.x1, b.x1, linientol) && nahe(a.y1, b.y1, linientol) && nahe(a.x2, b.x2, linientol) &&
                             nahe(a.y2, b.y2, linientol);
            const bool rueck = nahe(a.x1, b.x2, linientol) && nahe(a.y1, b.y2, linientol) &&
                               nahe(a.x2, b.x1, linientol) && nahe(a.y2, b.y1, linientol);
            if (vor || rueck)
                ids[n++] = j;
        }
        ids.resize(n);
        sortiere(ids);
        for (const int32_t j : ids)
            if (!besuch(i, j))
                return;
    }
}

void deckungsgleicheboegen(const Elementtabelle& t, int16_t objekt1, int16_t objekt2,
                           const std::function<bool(int32_t, int32_t)>& besuch) {
    // Arcs about one centre are told apart by their radius.
    Zellpaare zellen(4 * bogentol);
    for (int32_t j = 0; j < t.boegenanzahl; ++j) {
        const Bogen& b = t.boegen[j];
        if (b.objekt == objekt1 || b.objekt == objekt2)
            zellen.fuegeein(b.mx, b.my, b.radius, 0, j);
    }
    zellen.baue();
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < t.boegenanzahl; ++i) {
        const Bogen& a = t.boegen[i];
        if (a.objekt != objekt1 && a.objekt != objekt2)
            continue;
        ids.clear();
        zellen.umgebung(a.mx, a.my, a.radius, 0, ids);
        std::size_t n = 0;
        for (const int32_t j : ids) {
            if (j <= i)
                continue;
            const Bogen& b = t.boegen[j];
            if (!anderesobjekt(a.objekt, b.objekt, objekt1, objekt2))
                continue;
            if (nahe(a.mx, b.mx, bogentol) && nahe(a.my, b.my, bogentol) && nahe(a.radius, b.radius, bogentol) &&
                winkelnahe(a.startwinkel, b.startwinkel, winkeltol) && winkelnahe(a.endwinkel, b.endwinkel, winkeltol))
                ids[n++] = j;
        }
        ids.resize(n);
        sortiere(ids);
        for (const int32_t j : ids)
            if (!besuch(i, j))
                return;
    }
}

Kantenseiten::Kantenseiten(const Elementtabelle& t, int16_t objekt1, int16_t objekt2)
    : t_(t), objekt1_(objekt1), objekt2_(objekt2) {}

Kantenseiten::~Kantenseiten() = default;

bool Kantenseiten::gegenueber(double mx, double my, double nx, double ny, double abstand) {
    if (!innen1_) {
        innen1_ = std::make_unique<Objektinneres>(t_, objekt1_);
        innen2_ = std::make_unique<Objektinneres>(t_, objekt2_);
    }
    // +1: the object lies on the side the normal points to, -1: on the other one, 0: undecided.
    const auto seite = [&](const Objektinneres& o) {
        const bool plus = o.innen(mx + abstand * nx, my + abstand * ny);
        const bool minus = o.innen(mx - abstand * nx, my - abstand * ny);
        return plus == minus ? 0 : plus ? 1 : -1;
    };
    const int s1 = seite(*innen1_), s2 = seite(*innen2_);
    return s1 != 0 && s2 != 0 && s1 != s2;
}

bool Kantenseiten::gegenueberlinie(int32_t i) {
    const Linie& l = t_.linien[i];
    const double laenge = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
    if (!(laenge > 0) || !std::isfinite(laenge))
        return false;
    return gegenueber((l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2, -(l.y2 - l.y1) / laenge, (l.x2 - l.x1) / laenge,
                      std::min(seitenabstand, laenge / 4));
}

bool Kantenseiten::gegenueberbogen(int32_t i) {
    const Bogen& b = t_.boegen[i];
    const double a1 = faltewinkel(b.startwinkel);
    double a2 = faltewinkel(b.endwinkel);
    if (a2 <= a1)
        a2 += 360;
    const double laenge = b.radius * (a2 - a1) * gradzurad;
    if (!(b.radius > 0) || !(laenge > 0) || !std::isfinite(laenge))
        return false;
    const double w = (a1 + (a2 - a1) / 2) * gradzurad;
    const double nx = std::cos(w), ny = std::sin(w);
    return gegenueber(b.mx + b.radius * nx, b.my + b.radius * ny, nx, ny,
                      std::min({seitenabstand, b.radius / 4, laenge / 4}));
}

void teilekante(bool gegenueber, char& frueher, char& spaeter) {
    if (gegenueber)
        frueher = spaeter = 1;
    else if (frueher == spaeter)
        spaeter = spaeter ? 0 : 1;
}

bool gemeinsamekanten(const Elementtabelle& t, int16_t objekt1, int16_t objekt2, std::vector<char>& linieweg,
                      std::vector<char>& bogenweg) {
    Kantenseiten seiten(t, objekt1, objekt2);
    bool beide = false;
    deckungsgleichelinien(t, objekt1, objekt2, [&](int32_t i, int32_t j) {
        const bool gegenueber = seiten.gegenueberlinie(i);
        teilekante(gegenueber, linieweg[i], linieweg[j]);
        beide = beide || gegenueber;
        return true;
    });
    deckungsgleicheboegen(t, objekt1, objekt2, [&](int32_t i, int32_t j) {
        const bool gegenueber = seiten.gegenueberbogen(i);
        teilekante(gegenueber, bogenweg[i], bogenweg[j]);
        beide = beide || gegenueber;
        return true;
    });
    return beide;
}

bool winkelnahe(double a, double b, double toleranz) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    d = std::min(d, 360 - d);
    return d * gradzurad < toleranz;
}

bool halbierekreise(Elementtabelle& t, int16_t objekt1, int16_t objekt2) {
    std::vector<int32_t> kreise;
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        const Bogen& b = t.boegen[k];
        const double a1 = faltewinkel(b.startwinkel), a2 = faltewinkel(b.endwinkel);
        if ((b.objekt == objekt1 || b.objekt == objekt2) && a1 == a2)
            kreise.push_back(k);
    }
    if (!platzfuer(t, 0, static_cast<int32_t>(kreise.size())))
        return false;
    for (const int32_t k : kreise) {
        Bogen& b = t.boegen[k];
        double a = faltewinkel(b.startwinkel);
        if (a == 360)
            a = 0;
        const double mitte = a < 180 ? a + 180 : a - 180;
        Bogen rest = b;
        rest.startwinkel = mitte;
        rest.endwinkel = a;
        b.startwinkel = a;
        b.endwinkel = mitte;
        haengebogen(t, rest);
    }
    return true;
}

void neuaufbau(Modell& m, const std::vector<char>& linieweg, const std::vector<char>& bogenweg) {
    const Elementtabelle& t = m.tabelle;
    Elementtabelle& z = m.zwischenstand;
    z.linienanzahl = 0;
    z.boegenanzahl = 0;
    const auto weg = [](const std::vector<char>& v, int32_t i) {
        return static_cast<std::size_t>(i) < v.size() && v[i];
    };
    const int32_t n = t.elementanzahl();
    for (int32_t p = 0; p < n; ++p) {
        const int32_t ref = t.reihenfolge[p];
        if (ref < bogenref) {
            const Linie& l = t.linien[ref];
            if ((l.x1 == 0 && l.y1 == 0 && l.x2 == 0 && l.y2 == 0) || weg(linieweg, ref))
                continue;
            haengelinie(z, Linie{l.x1, l.y1, l.x2, l.y2, l.kontur, 0, l.objekt});
        } else {
            const int32_t k = ref - bogenref;
            const Bogen& b = t.boegen[k];
            if (weg(bogenweg, k))
                continue;
            haengebogen(z, Bogen{b.mx, b.my, b.radius, b.startwinkel, b.endwinkel, b.kontur, 0, b.objekt});
        }
    }
    holestand(m);
}

void zurueck(Modell& m, const std::string& text, const std::string& titel) {
    undoverwerfen(m);
    m.ui().setzeFensterAktiv(true);
    m.ui().verbergeFortschritt();
    m.ui().meldung(text, titel, Symbol::kritisch);
}

bool mitgrenze(Modell& m, const std::string& name, const std::function<bool()>& ablauf) {
    try {
        return ablauf();
    } catch (const geomlib::Ladefehler& fehler) {
        zurueck(m, name + " nicht möglich - " + fehler.what() + " !", "Error");
    } catch (...) {
        zurueck(m, quenzel::unerwartetertext(quenzel::laufendeausnahme()), "Error");
    }
    return false;
}

bool schneideauf(Modell& m, Objektwahl& wahl, const std::string& name, int schritte, const std::string& titel) {
    const std::string zuviele = name + " nicht möglich - Zu viele Elemente !";
    if (!halbierekreise(m.tabelle, wahl.objekt1, wahl.objekt2)) {
        zurueck(m, zuviele, titel);
        return false;
    }
    m.eckenanzahl = 0;
    konturanalyse(m);
    m.ui().zeigeFortschritt(schritttext(name, 1, schritte));
    wahl.nurwahl = 2;
    int16_t voll = 0;
    const bool platz =
        schnittpunkteundtpruef(m, wahl, voll, [&] { m.ui().zeigeFortschritt(schritttext(name, 2, schritte)); });
    if (!platz || voll == 1) {
        zurueck(m, zuviele, titel);
        return false;
    }
    return true;
}

std::string schritttext(const std::string& name, int n, int von) {
    return name + ".......bitte warten...............>>> Schritt  " + std::to_string(n) + "/" + std::to_string(von);
}

} // namespace editorops
