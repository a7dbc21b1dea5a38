// The corner rounding on small drawings: squares and lettering-like contours with line-line,
// line-arc and arc-arc corners rounded by the library fillets and by the general rounding; fillets
// tangent to and joined with the trimmed elements, contours kept closed, refusals that leave the
// whole table as it was.
#include "abrunden.h"
#include "bibliotheksrundung.h"
#include "checkkontur.h"
#include "eckenplanung.h"
#include "eckenverfolgung.h"
#include "elementtabelle.h"
#include "geomlibladen.h"
#include "geometrie.h"
#include "konturanalyse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace editormodel;
using rounding::Rundungsstand;

constexpr double pi = 3.141592653589793;

struct Pkt {
    double x, y;
};

class Meldungen : public EditorUi {
  public:
    std::vector<std::string> texte;
    void meldung(const std::string& text, const std::string& titel, Symbol) override {
        texte.push_back(titel + ":" + text);
    }
};

class Anzeige : public rounding::Rundungsanzeige {
  public:
    std::vector<std::string> ereignisse;
    void fehlgeschlagen() override { ereignisse.push_back("fehlgeschlagen"); }
    void ladeecken() override { ereignisse.push_back("ladeecken"); }
    void zaehler(const std::string& l, const std::string& b) override { ereignisse.push_back(l + "/" + b); }
};

void linie(Elementtabelle& t, double x1, double y1, double x2, double y2) {
    Linie l;
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    l.kontur = 1, l.objekt = 1;
    ASSERT_TRUE(haengelinie(t, l));
}

void bogen(Elementtabelle& t, double mx, double my, double r, double a1, double a2) {
    Bogen b;
    b.mx = mx, b.my = my, b.radius = r, b.startwinkel = a1, b.endwinkel = a2;
    b.kontur = 1, b.objekt = 1;
    ASSERT_TRUE(haengebogen(t, b));
}

void ecke(Modell& m, double x, double y, int32_t refa, int32_t refb) {
    Eckpunkt& e = m.eckenliste[static_cast<std::size_t>(m.eckenanzahl++)];
    e.x = x, e.y = y, e.refa = refa, e.refb = refb, e.wahl = 1;
}

Pkt anfang(const Bogen& b) {
    double x = 0, y = 0;
    bogenanfang(b, x, y);
    return {x, y};
}
Pkt ende(const Bogen& b) {
    double x = 0, y = 0;
    bogenende(b, x, y);
    return {x, y};
}
double abstand(Pkt a, Pkt b) { return std::hypot(a.x - b.x, a.y - b.y); }

int16_t offeneEnden(Modell& m) {
    m.eckenanzahl = 0;
    editormodel::checkkontur(m);
    const int16_t n = m.eckenanzahl;
    m.eckenanzahl = 0;
    return n;
}

// Every element end meets exactly one other end within 1e-9, and at each meeting the two directions
// agree within 1e-6 whenever one of the two is one of the given fillets (arc index >= ab).
template <class Fillet> void pruefeGlattUndGeschlossenWenn(const Elementtabelle& t, Fillet istfillet);

void pruefeGlattUndGeschlossen(const Elementtabelle& t, int32_t ab) {
    pruefeGlattUndGeschlossenWenn(t, [ab](int32_t k) { return k >= ab; });
}

template <class Fillet> void pruefeGlattUndGeschlossenWenn(const Elementtabelle& t, Fillet istfillet) {
    struct Ende {
        Pkt p;
        Pkt richtung;  // pointing out of the element
        bool fillet;
    };
    std::vector<Ende> enden;
    for (int32_t j = 0; j < t.linienanzahl; ++j) {
        const Linie& l = t.linien[static_cast<std::size_t>(j)];
        const double len = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
        const Pkt d{(l.x2 - l.x1) / len, (l.y2 - l.y1) / len};
        enden.push_back({{l.x1, l.y1}, {-d.x, -d.y}, false});
        enden.push_back({{l.x2, l.y2}, d, false});
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        const Bogen& b = t.boegen[static_cast<std::size_t>(k)];
        const double a1 = b.startwinkel * gradzurad, a2 = b.endwinkel * gradzurad;
        enden.push_back({anfang(b), {std::sin(a1), -std::cos(a1)}, istfillet(k)});
        enden.push_back({ende(b), {-std::sin(a2), std::cos(a2)}, istfillet(k)});
    }
    for (std::size_t i = 0; i < enden.size(); ++i) {
        int treffer = 0;
        for (std::size_t j = 0; j < enden.size(); ++j) {
            if (i == j || abstand(enden[i].p, enden[j].p) > 1e-9)
                continue;
            ++treffer;
            if (enden[i].fillet || enden[j].fillet) {
                // Smooth: the outward directions are opposite.
                EXPECT_NEAR(enden[i].richtung.x + enden[j].richtung.x, 0, 1e-6) << i << " " << j;
                EXPECT_NEAR(enden[i].richtung.y + enden[j].richtung.y, 0, 1e-6) << i << " " << j;
            }
        }
        EXPECT_EQ(treffer, 1) << "end " << i << " at " << enden[i].p.x << ", " << enden[i].p.y;
    }
}

bool gleich(const Elementtabelle& a, const Elementtabelle& b) {
    if (a.linienanzahl != b.linienanzahl || a.boegenanzahl != b.boegenanzahl)
        return false;
    for (int32_t j = 0; j < a.linienanzahl; ++j) {
        const Linie &p = a.linien[static_cast<std::size_t>(j)], &q = b.linien[static_cast<std::size_t>(j)];
        if (p.x1 != q.x1 || p.y1 != q.y1 || p.x2 != q.x2 || p.y2 != q.y2 || p.kontur != q.kontur ||
            p.objekt != q.objekt || p.marke != q.marke)
            return false;
    }
    for (int32_t k = 0; k < a.boegenanzahl; ++k) {
        const Bogen &p = a.boegen[static_cast<std::size_t>(k)], &q = b.boegen[static_cast<std::size_t>(k)];
        if (p.mx != q.mx || p.my != q.my || p.radius != q.radius || p.startwinkel != q.startwinkel ||
            p.endwinkel != q.endwinkel || p.kontur != q.kontur || p.objekt != q.objekt || p.marke != q.marke)
            return false;
    }
    for (int32_t i = 0; i < a.elementanzahl(); ++i)
        if (a.reihenfolge[static_cast<std::size_t>(i)] != b.reihenfolge[static_cast<std::size_t>(i)])
            return false;
    return true;
}

class Rundung : public ::testing::Test {
  protected:
    void SetUp() override { geomlib::setzebibliothek(GEOMLIB_LIBRARY_PATH); }
    Meldungen meldungen;
    std::unique_ptr<Modell> m = std::make_unique<Modell>(&meldungen);
    Anzeige anzeige;

    // Square of side 10 from the origin, counter-clockwise; corners with refa the lower line.
    void quadrat() {
        linie(m->tabelle, 0, 0, 10, 0);
        linie(m->tabelle, 10, 0, 10, 10);
        linie(m->tabelle, 10, 10, 0, 10);
        linie(m->tabelle, 0, 10, 0, 0);
        konturanalyse(*m);
        ecke(*m, 0, 0, 0, 3);
        ecke(*m, 10, 0, 0, 1);
        ecke(*m, 10, 10, 1, 2);
        ecke(*m, 0, 10, 2, 3);
    }
    void pruefeQuadrat(double r) {
        const Elementtabelle& t = m->tabelle;
        ASSERT_EQ(t.linienanzahl, 4);
        ASSERT_EQ(t.boegenanzahl, 4);
        for (int32_t j = 0; j < 4; ++j) {
            const Linie& l = t.linien[static_cast<std::size_t>(j)];
            EXPECT_NEAR(std::hypot(l.x2 - l.x1, l.y2 - l.y1), 10 - 2 * r, 1e-8);
        }
        for (int32_t k = 0; k < 4; ++k) {
            const Bogen& b = t.boegen[static_cast<std::size_t>(k)];
            EXPECT_EQ(b.radius, r);
            double s = 0;
            bogenwinkelgrad(b.startwinkel, b.endwinkel, s);
            EXPECT_NEAR(s, 90, 1e-7);
        }
        pruefeGlattUndGeschlossen(t, 0);
        EXPECT_EQ(offeneEnden(*m), 0);
    }
};

TEST_F(Rundung, SquareRoundedByTheGeneralRounding) {
    quadrat();
    Rundungsstand stand;
    stand.rundradius = 1;
    int16_t fehler = 7;
    rounding::abrunden(*m, stand, fehler, anzeige);
    EXPECT_EQ(fehler, 0);
    pruefeQuadrat(1);
    EXPECT_EQ(m->eckenanzahl, 0);
    EXPECT_TRUE(meldungen.texte.empty());
    EXPECT_EQ(anzeige.ereignisse.back(), " 4/ 4");
    // One closed contour.
    konturanalyse(*m);
    for (int32_t j = 0; j < 4; ++j)
        EXPECT_EQ(m->tabelle.linien[static_cast<std::size_t>(j)].kontur, m->tabelle.boegen[0].kontur);
}

TEST_F(Rundung, SquareRoundedByTheLibraryFillets) {
    quadrat();
    rounding::Bibliothekseinstellung e;
    e.rundradius = 1;
    e.eckwinkeltol = 5;
    rounding::rundecken(*m, e);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m->eckenliste[static_cast<std::size_t>(i)].wahl, 0);
    EXPECT_EQ(e.eckwinkeltol, 0.1);
    EXPECT_EQ(e.rundradius, 1);
    pruefeQuadrat(1);
}

TEST_F(Rundung, NoSelectedCornerChangesNothing) {
    quadrat();
    for (int i = 0; i < 4; ++i)
        m->eckenliste[static_cast<std::size_t>(i)].wahl = 0;
    Elementtabelle vorher;
    kopieretabelle(m->tabelle, vorher);
    Rundungsstand stand;
    int16_t fehler = 7;
    rounding::abrunden(*m, stand, fehler, anzeige);
    EXPECT_EQ(fehler, 7);
    EXPECT_TRUE(gleich(m->tabelle, vorher));
    EXPECT_EQ(m->eckenanzahl, 4);
}

TEST_F(Rundung, OfTwoFilletsEndingCloserThanATenthOnlyTheFirstIsMade) {
    // A rectangle 2.05 wide: the fillets of its two lower corners would end 0.05 apart.
    linie(m->tabelle, 0, 0, 2.05, 0);
    linie(m->tabelle, 2.05, 0, 2.05, 10);
    linie(m->tabelle, 2.05, 10, 0, 10);
    linie(m->tabelle, 0, 10, 0, 0);
    konturanalyse(*m);
    ecke(*m, 0, 0, 0, 3);
    ecke(*m, 2.05, 0, 0, 1);
    Rundungsstand stand;
    stand.rundradius = 1;
    int16_t fehler = 7;
    rounding::abrunden(*m, stand, fehler, anzeige);
    EXPECT_EQ(fehler, 0);
    ASSERT_EQ(m->tabelle.boegenanzahl, 1);
    EXPECT_NEAR(m->tabelle.boegen[0].mx, 1, 1e-12);
    EXPECT_NEAR(m->tabelle.boegen[0].my, 1, 1e-12);
    EXPECT_EQ(offeneEnden(*m), 0);
    pruefeGlattUndGeschlossen(m->tabelle, 0);
}

// A letter D: the stem from (0,0) up to (0,10) and the bow, centre (0,5), radius 5, from 270 to 90
// degrees; line-arc corners at both ends of the stem. A lens: two arcs of radius 5 crossing at (+-4, 0);
// arc-arc corners.
class Buchstaben : public Rundung {
  protected:
    void buchstabeD() {
        linie(m->tabelle, 0, 0, 0, 10);
        bogen(m->tabelle, 0, 5, 5, 270, 90);
        konturanalyse(*m);
        ecke(*m, 0, 0, 0, bogenref + 0);
        ecke(*m, 0, 10, 0, bogenref + 0);
    }
    void linse() {
        const double w = std::atan2(3.0, 4.0) * 180 / pi;  // 36.87 degrees
        bogen(m->tabelle, 0, -3, 5, w, 180 - w);              // upper arc, from (4,0) to (-4,0)
        bogen(m->tabelle, 0, 3, 5, 180 + w, 360 - w);         // lower arc, from (-4,0) to (4,0)
        konturanalyse(*m);
        ecke(*m, 4, 0, bogenref + 0, bogenref + 1);
        ecke(*m, -4, 0, bogenref + 0, bogenref + 1);
    }
};

TEST_F(Buchstaben, WithoutTheIntersectionLibraryTheRoundingFailsAndIsUndone) {
    buchstabeD();
    Elementtabelle vorher;
    kopieretabelle(m->tabelle, vorher);
    merkestand(*m);
    geomlib::setzebibliothek("/nonexistent/libgeomlib.so");
    Rundungsstand stand;
    stand.rundradius = 1;
    int16_t fehler = 7;
    rounding::abrunden(*m, stand, fehler, anzeige);
    geomlib::setzebibliothek(GEOMLIB_LIBRARY_PATH);
    EXPECT_EQ(fehler, 1);
    EXPECT_TRUE(gleich(m->tabelle, vorher));
    EXPECT_EQ(meldungen.texte.size(), 1u);
}

TEST_F(Buchstaben, LineArcCornersByTheLibraryFillets) {
    buchstabeD();
    rounding::Bibliothekseinstellung e;
    e.rundradius = 1;
    rounding::rundecken(*m, e);
    EXPECT_EQ(m->eckenliste[0].wahl, 0);
    EXPECT_EQ(m->eckenliste[1].wahl, 0);
    EXPECT_EQ(m->tabelle.boegenanzahl, 3);
    EXPECT_EQ(m->tabelle.boegen[1].radius, 1);
    EXPECT_EQ(m->tabelle.boegen[2].radius, 1);
    pruefeGlattUndGeschlossen(m->tabelle, 1);
    EXPECT_EQ(offeneEnden(*m), 0);
}

TEST_F(Buchstaben, LineArcCornersByTheGeneralRounding) {
    buchstabeD();
    Rundungsstand stand;
    stand.rundradius = 1;
    int16_t fehler = 7;
    rounding::abrunden(*m, stand, fehler, anzeige);
    EXPECT_EQ(fehler, 0);
    EXPECT_EQ(m->tabelle.linienanzahl, 1);
    ASSERT_EQ(m->tabelle.boegenanzahl, 3);
    int fillets = 0;
    for (int32_t k = 0; k < 3; ++k)
        fillets += m->tabelle.boegen[static_cast<std::size_t>(k)].radius == 1;
    EXPECT_EQ(fillets, 2);
    EXPECT_EQ(offeneEnden(*m), 0);
}

TEST_F(Buchstaben, ArcArcCornersByTheLibraryFillets) {
    linse();
    rounding::Bibliothekseinstellung e;
    e.rundradius = 0.5;
    rounding::rundecken(*m, e);
    EXPECT_EQ(m->eckenliste[0].wahl, 0);
    EXPECT_EQ(m->eckenliste[1].wahl, 0);
    ASSERT_EQ(m->tabelle.boegenanzahl, 4);
    EXPECT_EQ(m->tabelle.boegen[2].radius, 0.5);
    pruefeGlattUndGeschlossen(m->tabelle, 2);
    EXPECT_EQ(offeneEnden(*m), 0);
}

TEST_F(Buchstaben, ArcArcCornersByTheGeneralRounding) {
    linse();
    Rundungsstand stand;
    stand.rundradius = 0.5;
    int16_t fehler = 7;
    rounding::abrunden(*m, stand, fehler, anzeige);
    EXPECT_EQ(fehler, 0);
    EXPECT_EQ(m->tabelle.boegenanzahl, 4);
    EXPECT_EQ(offeneEnden(*m), 0);
}

// Two elements that meet at both ends, only one of the two corners selected: the library fillet
// replaces that corner, and the other junction stays exactly as it was.
struct Zweipunktfall {
    const char* name;
    bool linse;         // two arcs; else the line (-5,0)-(5,0) under the half circle about the origin
    double x, y;        // the selected corner
    double rr;
    double mx, my;      // the fillet's centre
};

void PrintTo(const Zweipunktfall& f, std::ostream* os) { *os << f.name; }

class Zweipunkt : public Buchstaben, public ::testing::WithParamInterface<Zweipunktfall> {};

TEST_P(Zweipunkt, OnlyTheSelectedOfTwoJunctionsIsRounded) {
    const Zweipunktfall& f = GetParam();
    Elementtabelle& t = m->tabelle;
    if (f.linse) {
        linse();
        m->eckenanzahl = 0;
        ecke(*m, f.x, f.y, bogenref + 0, bogenref + 1);
    } else {
        linie(t, -5, 0, 5, 0);
        bogen(t, 0, 0, 5, 0, 180);
        konturanalyse(*m);
        ecke(*m, f.x, f.y, 0, bogenref + 0);
    }
    // The ends at the other junction, which must stay where they are.
    std::vector<Pkt> anderes;
    const auto sammle = [&](Pkt p) {
        if (abstand(p, {-f.x, f.y}) < 1e-6)
            anderes.push_back(p);
    };
    for (int32_t j = 0; j < t.linienanzahl; ++j)
        for (Pkt p : {Pkt{t.linien[j].x1, t.linien[j].y1}, Pkt{t.linien[j].x2, t.linien[j].y2}})
            sammle(p);
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        for (Pkt p : {anfang(t.boegen[k]), ende(t.boegen[k])})
            sammle(p);
    ASSERT_EQ(anderes.size(), 2u);
    const int32_t boegen = t.boegenanzahl;

    rounding::Bibliothekseinstellung e;
    e.rundradius = f.rr;
    rounding::rundecken(*m, e);
    ASSERT_EQ(m->eckenliste[0].wahl, 0);
    ASSERT_EQ(t.boegenanzahl, boegen + 1);
    const Bogen& fillet = t.boegen[static_cast<std::size_t>(boegen)];
    EXPECT_NEAR(fillet.mx, f.mx, 1e-3);
    EXPECT_NEAR(fillet.my, f.my, 1e-3);
    std::vector<Pkt> danach;
    for (int32_t j = 0; j < t.linienanzahl; ++j)
        for (Pkt p : {Pkt{t.linien[j].x1, t.linien[j].y1}, Pkt{t.linien[j].x2, t.linien[j].y2}})
            if (abstand(p, {-f.x, f.y}) < 1e-6)
                danach.push_back(p);
    for (int32_t k = 0; k < boegen; ++k)
        for (Pkt p : {anfang(t.boegen[k]), ende(t.boegen[k])})
            if (abstand(p, {-f.x, f.y}) < 1e-6)
                danach.push_back(p);
    ASSERT_EQ(danach.size(), 2u);
    EXPECT_NEAR(abstand(danach[0], danach[1]), 0, 1e-9);
    pruefeGlattUndGeschlossen(t, boegen);
    EXPECT_EQ(offeneEnden(*m), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Bibliothek, Zweipunkt,
    ::testing::Values(Zweipunktfall{"LineArcLeft", false, -5, 0, 1, -std::sqrt(15.0), 1},
                      Zweipunktfall{"LineArcRight", false, 5, 0, 1, std::sqrt(15.0), 1},
                      Zweipunktfall{"LineArcLeftLarge", false, -5, 0, 2, -std::sqrt(5.0), 2},
                      Zweipunktfall{"LensLeft", true, -4, 0, 0.5, -std::sqrt(11.25), 0},
                      Zweipunktfall{"LensRight", true, 4, 0, 0.5, std::sqrt(11.25), 0}),
    [](const ::testing::TestParamInfo<Zweipunktfall>& i) { return std::string(i.param.name); });

// A corner whose fillet of radius 1 would run through a small square of another contour lying in
// the corner: the corner of a square (two lines) or of a half disc (line and arc), rounded by the
// library fillets or by the general rounding. The corner stays sharp, nothing is cut away.
struct Kreuzfall {
    const char* name;
    bool halbscheibe;  // the line (0,0)-(10,0) under the half circle about (5,0); else the square
    bool allgemein;    // the general rounding; else the library fillets
};

void PrintTo(const Kreuzfall& f, std::ostream* os) { *os << f.name; }

class Kreuzung : public Rundung, public ::testing::WithParamInterface<Kreuzfall> {};

TEST_P(Kreuzung, AFilletThatWouldCrossAnotherContourIsNotMade) {
    const Kreuzfall& f = GetParam();
    Elementtabelle& t = m->tabelle;
    if (f.halbscheibe) {
        linie(t, 0, 0, 10, 0);
        bogen(t, 5, 0, 5, 0, 180);
    } else {
        linie(t, 0, 0, 10, 0);
        linie(t, 10, 0, 10, 10);
        linie(t, 10, 10, 0, 10);
        linie(t, 0, 10, 0, 0);
    }
    const int32_t hindernis = t.linienanzahl;
    for (const auto& [x1, y1, x2, y2] : std::vector<std::array<double, 4>>{
             {0.25, 0.25, 0.45, 0.25}, {0.45, 0.25, 0.45, 0.45}, {0.45, 0.45, 0.25, 0.45}, {0.25, 0.45, 0.25, 0.25}}) {
        linie(t, x1, y1, x2, y2);
        t.linien[static_cast<std::size_t>(t.linienanzahl - 1)].kontur = 2;
        t.linien[static_cast<std::size_t>(t.linienanzahl - 1)].objekt = 2;
    }
    ecke(*m, 0, 0, 0, f.halbscheibe ? bogenref + 0 : 3);
    ASSERT_EQ(offeneEnden(*m), 0);
    m->eckenanzahl = 1;
    const int32_t boegen = t.boegenanzahl;
    merkestand(*m);
    if (f.allgemein) {
        Rundungsstand stand;
        stand.rundradius = 1;
        int16_t fehler = 7;
        rounding::abrunden(*m, stand, fehler, anzeige);
        EXPECT_EQ(fehler, 0);
    } else {
        rounding::Bibliothekseinstellung e;
        e.rundradius = 1;
        rounding::rundecken(*m, e);
        EXPECT_EQ(m->eckenliste[0].wahl, 1);
    }
    EXPECT_EQ(t.boegenanzahl, boegen) << "no fillet";
    EXPECT_EQ(offeneEnden(*m), 0);
    for (int32_t j = hindernis; j < hindernis + 4; ++j)
        EXPECT_EQ(t.linien[static_cast<std::size_t>(j)].objekt, 2);
    EXPECT_EQ(t.linien[static_cast<std::size_t>(hindernis)].x1, 0.25);
    EXPECT_EQ(t.linien[static_cast<std::size_t>(hindernis + 2)].y2, 0.45);
}

INSTANTIATE_TEST_SUITE_P(Hindernis, Kreuzung,
                         ::testing::Values(Kreuzfall{"SquareLibrary", false, false},
                                           Kreuzfall{"SquareGeneral", false, true},
                                           Kreuzfall{"HalfDiscLibrary", true, false},
                                           Kreuzfall{"HalfDiscGeneral", true, true}),
                         [](const ::testing::TestParamInfo<Kreuzfall>& i) { return std::string(i.param.name); });

TEST_F(Rundung, ARadiusTooLargeIsRefusedAndTheTableStaysAsItWas) {
    quadrat();
    Elementtabelle vorher;
    kopieretabelle(m->tabelle, vorher);
    merkestand(*m);
    rounding::Bibliothekseinstellung e;
    e.rundradius = 20;
    rounding::rundecken(*m, e);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m->eckenliste[static_cast<std::size_t>(i)].wahl, 1);
    EXPECT_TRUE(gleich(m->tabelle, vorher));
    Rundungsstand stand;
    stand.rundradius = 20;
    int16_t fehler = 7;
    rounding::abrunden(*m, stand, fehler, anzeige);
    EXPECT_TRUE(gleich(m->tabelle, vorher));
    EXPECT_EQ(offeneEnden(*m), 0);
}

// A square whose bottom side forks 0.5 from the corner: a spur leads down into a small loop, and the
// side runs on reversed. The fillet lands on the side; after the split the walk from the corner takes
// the spur (lower index) and never reaches the fillet's ends: the fillet is not made, nothing is cut
// away, and the corner stays sharp (only the splits at the tangent points stay).
TEST_F(Rundung, AFilletWhoseTracingLeavesTheCornersSidesIsNotMade) {
    Elementtabelle& t = m->tabelle;
    linie(t, 0, 0, 0.5, 0);
    linie(t, 10, 0, 0.5, 0);
    linie(t, 0.5, 0, 0.5, -1);
    linie(t, 0.5, -1, 2, -1);
    linie(t, 2, -1, 2, -3);
    linie(t, 2, -3, 0.5, -3);
    linie(t, 0.5, -3, 0.5, -1);
    linie(t, 10, 0, 10, 10);
    linie(t, 10, 10, 0, 10);
    linie(t, 0, 10, 0, 0);
    ecke(*m, 0, 0, 0, 9);
    ASSERT_EQ(offeneEnden(*m), 0);
    m->eckenanzahl = 1;
    merkestand(*m);
    Rundungsstand stand;
    stand.rundradius = 1;
    int16_t fehler = 7;
    rounding::abrunden(*m, stand, fehler, anzeige);
    EXPECT_EQ(fehler, 0);
    EXPECT_EQ(t.boegenanzahl, 0);
    EXPECT_EQ(t.linienanzahl, 12) << "the two splits at the tangent points stay";
    for (int32_t j = 0; j < t.linienanzahl; ++j)
        EXPECT_FALSE(t.linien[j].x1 == 0 && t.linien[j].y1 == 0 && t.linien[j].x2 == 0 && t.linien[j].y2 == 0);
    EXPECT_EQ(offeneEnden(*m), 0);
    EXPECT_TRUE(meldungen.texte.empty());
}

// A square whose bottom side forks 0.5 from the corner: a spur runs up into the square to the right
// side, and the bottom side runs on reversed. The fillet lands on the spur and is cut out along it:
// the bottom side is left with an open end, and the rounding is undone whole.
TEST_F(Rundung, ARoundingThatOpensAContourIsUndoneWholeFromTheSnapshot) {
    Elementtabelle& t = m->tabelle;
    linie(t, 0, 0, 0.5, 0);
    linie(t, 0.5, 0, 5, 4.5);
    linie(t, 10, 0, 0.5, 0);
    linie(t, 5, 4.5, 10, 4.5);
    linie(t, 10, 0, 10, 4.5);
    linie(t, 10, 4.5, 10, 10);
    linie(t, 10, 10, 0, 10);
    linie(t, 0, 10, 0, 0);
    ecke(*m, 0, 0, 0, 7);
    ASSERT_EQ(offeneEnden(*m), 0);
    m->eckenanzahl = 1;
    Elementtabelle vorher;
    kopieretabelle(t, vorher);
    merkestand(*m);
    Rundungsstand stand;
    stand.rundradius = 1;
    int16_t fehler = 7;
    rounding::abrunden(*m, stand, fehler, anzeige);
    EXPECT_EQ(fehler, 1);
    EXPECT_TRUE(gleich(t, vorher));
    EXPECT_EQ(meldungen.texte,
              std::vector<std::string>{"Error:Fehler bei Abrundung -  Versuchen Sie einen anderen Radius."});
    EXPECT_EQ(anzeige.ereignisse,
              (std::vector<std::string>{"fehlgeschlagen", "ladeecken", " 8/ 0"}));
}

TEST_F(Rundung, AFullArcTableRefusesBeforeAnythingChanges) {
    quadrat();
    Elementtabelle& t = m->tabelle;
    t.boegenanzahl = maxelemente - 2;  // room for two arcs, four corners need up to twelve
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        t.boegen[static_cast<std::size_t>(k)] = Bogen{100.0 + k, 0, 1, 0, 90, 2, 0, 2};
        t.reihenfolge[static_cast<std::size_t>(4 + k)] = bogenref + k;
    }
    Elementtabelle vorher;
    kopieretabelle(t, vorher);
    Rundungsstand stand;
    stand.rundradius = 1;
    int16_t fehler = 7;
    rounding::abrunden(*m, stand, fehler, anzeige);
    EXPECT_EQ(fehler, 1);
    EXPECT_TRUE(gleich(t, vorher));
    EXPECT_EQ(m->eckenanzahl, 4);
    EXPECT_EQ(meldungen.texte.size(), 1u);
}

// Random convex contours of lines and outward arcs, every corner selected, rounded as the panel does
// (library fillets first, then the general rounding): either the contour stays closed with every
// fillet tangent and joined, or the general rounding is undone to the table it started from.
TEST_F(Rundung, RandomContoursStayClosedAndSmoothOrAreRestored) {
    std::mt19937 rng(1217);
    std::uniform_real_distribution<double> u(0, 1);
    int gerundet = 0, fillets = 0, bibliothek = 0;
    for (int fall = 0; fall < 60; ++fall) {
        m = std::make_unique<Modell>(&meldungen);
        Elementtabelle& t = m->tabelle;
        const int n = 3 + fall % 6;
        std::vector<double> w;
        for (int i = 0; i < n; ++i)
            w.push_back(u(rng) * 2 * pi);
        std::sort(w.begin(), w.end());
        std::vector<Pkt> p;
        for (double a : w)
            p.push_back({10 * std::cos(a), 10 * std::sin(a)});
        std::vector<int32_t> ref;
        for (int i = 0; i < n; ++i) {
            const Pkt a = p[static_cast<std::size_t>(i)], b = p[static_cast<std::size_t>((i + 1) % n)];
            const double c = abstand(a, b);
            if (c < 1) {
                ref.push_back(-1);
                continue;
            }
            if (u(rng) < 0.5) {
                linie(t, a.x, a.y, b.x, b.y);
                ref.push_back(t.linienanzahl - 1);
            } else {
                const double r = c / 2 * (1.05 + 2 * u(rng));
                const double d = std::sqrt(r * r - c * c / 4);
                const Pkt mitte{(a.x + b.x) / 2 - d * (b.y - a.y) / c, (a.y + b.y) / 2 + d * (b.x - a.x) / c};
                bogen(t, mitte.x, mitte.y, r, std::atan2(a.y - mitte.y, a.x - mitte.x) * 180 / pi,
                      std::atan2(b.y - mitte.y, b.x - mitte.x) * 180 / pi);
                ref.push_back(bogenref + t.boegenanzahl - 1);
            }
        }
        if (std::count(ref.begin(), ref.end(), -1) > 0)
            continue;
        konturanalyse(*m);
        ASSERT_EQ(offeneEnden(*m), 0);
        // The analysis may turn lines round, never renumbers them: corners by their elements.
        for (int i = 0; i < n; ++i)
            ecke(*m, p[static_cast<std::size_t>(i)].x, p[static_cast<std::size_t>(i)].y,
                 ref[static_cast<std::size_t>((i + n - 1) % n)], ref[static_cast<std::size_t>(i)]);
        const double r = 0.2 + 1.8 * u(rng);
        merkestand(*m);
        rounding::Bibliothekseinstellung e;
        e.rundradius = r;
        if (fall % 2 == 0) {
            rounding::rundecken(*m, e);
            for (int i = 0; i < n; ++i)
                bibliothek += m->eckenliste[static_cast<std::size_t>(i)].wahl == 0;
        }
        ASSERT_EQ(offeneEnden(*m), 0) << fall;
        m->eckenanzahl = static_cast<int16_t>(n);
        Elementtabelle vorher;
        kopieretabelle(t, vorher);
        merkestand(*m);
        Rundungsstand stand;
        stand.rundradius = r;
        int16_t fehler = 0;
        rounding::abrunden(*m, stand, fehler, anzeige);
        if (fehler == 1) {
            EXPECT_TRUE(gleich(t, vorher)) << fall;
            continue;
        }
        ++gerundet;
        EXPECT_EQ(offeneEnden(*m), 0) << fall;
        pruefeGlattUndGeschlossenWenn(t, [&](int32_t k) { return t.boegen[static_cast<std::size_t>(k)].radius == r; });
        for (int32_t k = 0; k < t.boegenanzahl; ++k)
            fillets += t.boegen[static_cast<std::size_t>(k)].radius == r;
    }
    EXPECT_GT(gerundet, 20);
    EXPECT_GT(fillets, 100);
    EXPECT_GT(bibliothek, 40);
}

} // namespace
