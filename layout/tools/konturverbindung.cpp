// The connecting bar: a band of width w along the lower edge of the shape guide, 0.2 below it, with
// end pieces where the guide flags them, corners joined for the pointed shapes, cut at the first and
// the last character and closed there. Every build starts from the guide afresh; the ends of the
// lower-edge lines that some shapes move outwards are moved on a copy, so the guide stays as the
// layout engine left it and repeated builds give the same bar. A build that fails leaves no bar at all:
// nothing of it is drawn or handed to the editor, and the window shows its error frame.
#include "textwerkzeuge.h"

#include "geomlibladen.h"

#include "extents.h"
#include "geometrycalls.h"
#include "segments.h"
#include "verbindung.h"
#include "workfile.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace layout {

namespace {

constexpr double gradzubogen = 0.0174532925199433;
constexpr double bogenzugrad = 57.2957795130823;
constexpr double pi = 3.14159265358979;
constexpr double pi_halbe = 1.5707963267949;
constexpr double dreiviertel = 4.71238898038469; // 3 pi / 2
constexpr double absenkung = -0.2;  // mm the whole bar lies below the guide
constexpr double zugabe = 0.1;      // mm every moved line end reaches beyond the guide
constexpr double tanmin = 0.05;     // smallest slope a moved start divides by
constexpr double tanmax = 10;       // largest slope a moved end multiplies with
constexpr double senkrecht = 100000; // half length of the vertical cut line
constexpr double randzugabe = 1;    // mm the cut points may lie beyond the outline's extent
constexpr int16_t fertig = 4;       // status of every piece of a finished build
constexpr int16_t endstueck = 3;    // status of an end piece
constexpr double ringweite = 0.001; // mm two piece ends may lie apart in x and in y and still meet

struct Punkt {
    double x = 0, y = 0;
};

// The build ran out of table slots or found a fourth cut point on one side.
struct Abbruch {};

class Bau {
  public:
    Bau(Layoutmodell &m, Werkzeugstand &w) : m_(m), w_(w), v_(m.verbindungsstege) {}

    bool lauf();

  private:
    void linie(Punkt a, Punkt b, int16_t art) {
        if (v_.linienanzahl >= verbindungskapazitaet)
            throw Abbruch{};
        v_.linien[v_.linienanzahl++] = Steglinie{a.x, a.y, b.x, b.y, art};
    }
    void boegen();
    void linien();
    bool ecken();
    void schneideBoegen(double links, double rechts);
    void schneideLinien(double links, double rechts);
    void merke(std::vector<Punkt> &liste, Punkt p) {
        if (liste.size() >= 3)
            throw Abbruch{};
        liste.push_back(p);
    }
    bool geschlossen() const;
    bool scheitern() {
        // Nothing of a failed build goes on as if it were a bar.
        v_.bogenanzahl = 0;
        v_.linienanzahl = 0;
        w_.verbindungxmin = w_.verbindungxmax = -1.0;
        return false;
    }

    Layoutmodell &m_;
    Werkzeugstand &w_;
    Verbindungsstege &v_;
    double w = 0;
    int32_t letzterAnfang = 0, letztesEnde = 0;
    // The end piece itself was cut at a limit: its inner part still joins the parallel edge.
    bool anfangGeschnitten = false, endeGeschnitten = false, keins = false;
    std::vector<Punkt> linksliste, rechtsliste;
};

void Bau::boegen() {
    for (int i = 0; i < m_.formbogenanzahl; ++i) {
        const Formbogen &g = m_.formboegen[i];
        if (g.seite != 0)
            continue;
        const double cy = g.cy + absenkung;
        const double b1 = g.a1 * gradzubogen, b2 = g.a2 * gradzubogen;
        if (!bogenverbindung(m_, v_, g.cx, cy, g.r, b1, b2, 1))
            throw Abbruch{};
        const double am = g.a1 + (g.a2 - g.a1) * 0.5;
        const double ym = cy + g.r * std::sin(am * gradzubogen);
        const double r2 = ym < cy ? g.r - w : g.r + w;
        if (!bogenverbindung(m_, v_, g.cx, cy, r2, b1, b2, 2))
            throw Abbruch{};
        auto P = [&](double r, double t) { return Punkt{g.cx + r * std::cos(t), cy + r * std::sin(t)}; };
        if (m_.formanfang[i] == 1) {
            linie(P(g.r, b1), P(r2, b1), endstueck);
            letzterAnfang = v_.linienanzahl - 1;
        }
        if (m_.formende[i] == 1) {
            linie(P(g.r, b2), P(r2, b2), endstueck);
            letztesEnde = v_.linienanzahl - 1;
        }
    }
}

void Bau::linien() {
    for (int j = 0; j < m_.formlinienanzahl; ++j) {
        const Formlinie &g = m_.formlinien[j];
        if (g.seite != 0)
            continue;
        Punkt p1{g.x1, g.y1}, p2{g.x2, g.y2};
        double a = richtung(p1.x, p1.y, p2.x, p2.y);
        if (m_.konturverbindung) {
            auto anfang = [&](double d) {
                p1.x += d * std::cos(a + pi);
                p1.y += d * std::sin(a + pi);
            };
            auto ende = [&](double d) {
                p2.x += d * std::cos(a);
                p2.y += d * std::sin(a);
            };
            const int16_t f = m_.formindex;
            if (f == 11) {
                ende(zugabe);
                const double t = std::fabs(std::tan(a));
                if (t != 0)
                    anfang(w * t + zugabe);
            } else if (f == 12) {
                ende(zugabe);
                anfang(w / std::max(std::fabs(std::tan(a - pi_halbe)), tanmin) + zugabe);
            } else if (f == 16 && j == 2) {
                anfang(w / std::max(std::fabs(std::tan(a - dreiviertel)), tanmin) + zugabe);
            } else if (f == 16 && j == 3) {
                const double t = std::min(std::fabs(std::tan(a)), tanmax);
                if (t != 0)
                    ende(w * t + zugabe);
            } else if (f == 17 && j == 2) {
                ende(zugabe);
            } else if (f == 17 && j == 3) {
                anfang(zugabe);
            } else if (f == 18 && j == 0) {
                anfang(w / std::max(std::fabs(std::tan(a - pi_halbe)), tanmin) + zugabe);
            } else if (f == 18 && j == 1) {
                const double t = std::min(std::fabs(std::tan(a)), tanmax);
                if (t != 0)
                    ende(w * t + zugabe);
            } else if (f == 19 && j == 0) {
                anfang(zugabe);
            } else if (f == 19 && j == 1) {
                ende(zugabe);
            }
        }
        if (p1.x > p2.x)
            a = richtung(p2.x, p2.y, p1.x, p1.y);
        const double nx = w * std::cos(a + pi_halbe), ny = w * std::sin(a + pi_halbe);
        const Punkt q1{p1.x + nx, p1.y + ny + absenkung}, q2{p2.x + nx, p2.y + ny + absenkung};
        const Punkt g1{p1.x, p1.y + absenkung}, g2{p2.x, p2.y + absenkung};
        linie(q1, q2, 1);
        linie(g1, g2, 2);
        if (m_.formanfang[j] == 1) {
            linie(q1, g1, endstueck);
            letzterAnfang = v_.linienanzahl - 1;
        }
        if (m_.formende[j] == 1) {
            linie(q2, g2, endstueck);
            letztesEnde = v_.linienanzahl - 1;
        }
    }
}

bool Bau::ecken() {
    const int16_t f = m_.formindex;
    if (f != 16 && f != 17 && f != 18 && f != 19)
        return true;
    if (v_.linienanzahl < 4)
        return false;
    Steglinie a = v_.linien[0], b = v_.linien[3];
    auto tausche = [](Steglinie &l) {
        std::swap(l.x1, l.x2);
        std::swap(l.y1, l.y2);
    };
    if (f == 17) {
        tausche(a);
        tausche(b);
    }
    int16_t fehler = 0;
    eckschnitt(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, fehler);
    if (fehler != 0)
        return false;
    if (f == 17) {
        tausche(a);
        tausche(b);
    }
    Steglinie &l0 = v_.linien[0], &l3 = v_.linien[3];
    if (f == 17) {
        l0.x1 = a.x1, l0.y1 = a.y1;
        l3.x2 = b.x2, l3.y2 = b.y2;
    } else {
        l0.x2 = a.x2, l0.y2 = a.y2;
        l3.x1 = b.x1, l3.y1 = b.y1;
    }
    return true;
}

void Bau::schneideBoegen(double links, double rechts) {
    for (int k = 0; k < v_.bogenanzahl; ++k) {
        Stegbogen &b = v_.boegen[k];
        const Stegbogen alt = b;
        const double t1 = alt.a1 * gradzubogen, t2 = alt.a2 * gradzubogen;
        const double X1 = alt.cx + alt.r * std::cos(t1), X2 = alt.cx + alt.r * std::cos(t2);
        const double xa = std::min(X1, X2), xb = std::max(X1, X2);
        for (int seite = 0; seite < 2; ++seite) {
            const double L = seite == 0 ? links : rechts;
            if (!(xa < L && L < xb))
                continue;
            const Bogenschnitt s = schnittLinieBogen(L, senkrecht, L, -senkrecht, Kreis{alt.cx, alt.cy, alt.r, t1, t2});
            Punkt c;
            if (s.ok1 == 1)
                c = {s.x1, s.y1};
            else if (s.ok2 == 1)
                c = {s.x2, s.y2};
            else
                continue;
            merke(seite == 0 ? linksliste : rechtsliste, c);
            const double winkel = richtung(alt.cx, alt.cy, c.x, c.y) * bogenzugrad;
            if ((seite == 0) == (X1 < L))
                b.a1 = winkel;
            else
                b.a2 = winkel;
        }
    }
}

void Bau::schneideLinien(double links, double rechts) {
    for (int k = 0; k < v_.linienanzahl; ++k) {
        Steglinie &l = v_.linien[k];
        const Steglinie alt = l;
        const double xa = std::min(alt.x1, alt.x2), xb = std::max(alt.x1, alt.x2);
        for (int seite = 0; seite < 2; ++seite) {
            const double L = seite == 0 ? links : rechts;
            if (!(xa < L && L < xb))
                continue;
            double sx = 0, sy = 0, tx = 0, ty = 0;
            int16_t f1 = 0, f2 = 0;
            linienschnitt(alt.x1, alt.y1, alt.x2, alt.y2, L, senkrecht, L, -senkrecht, sx, sy, f1, tx, ty, f2);
            Punkt c;
            if (f1 == 1)
                c = {sx, sy};
            else if (f2 == 1)
                c = {tx, ty};
            else
                continue;
            merke(seite == 0 ? linksliste : rechtsliste, c);
            (k == letzterAnfang ? anfangGeschnitten : k == letztesEnde ? endeGeschnitten : keins) = true;
            const bool zweites = seite == 0 ? alt.x1 >= L : alt.x1 <= L;
            if (zweites)
                l.x2 = c.x, l.y2 = c.y;
            else
                l.x1 = c.x, l.y1 = c.y;
        }
    }
}

// The pieces form closed rings: every end meets the ends of other pieces, an even number of ends at
// every point. A piece left over beyond a limit has open ends, which the editor would get as open
// contours.
bool Bau::geschlossen() const {
    std::vector<Punkt> enden;
    enden.reserve(2 * static_cast<std::size_t>(v_.linienanzahl + v_.bogenanzahl));
    for (int k = 0; k < v_.linienanzahl; ++k) {
        enden.push_back({v_.linien[k].x1, v_.linien[k].y1});
        enden.push_back({v_.linien[k].x2, v_.linien[k].y2});
    }
    for (int k = 0; k < v_.bogenanzahl; ++k) {
        const Stegbogen &b = v_.boegen[k];
        for (double a : {b.a1, b.a2})
            enden.push_back({b.cx + b.r * std::cos(a * gradzubogen), b.cy + b.r * std::sin(a * gradzubogen)});
    }
    std::vector<bool> vergeben(enden.size(), false);
    for (std::size_t i = 0; i < enden.size(); ++i) {
        if (vergeben[i])
            continue;
        std::size_t anzahl = 1;
        for (std::size_t j = i + 1; j < enden.size(); ++j)
            if (!vergeben[j] && std::fabs(enden[j].x - enden[i].x) <= ringweite &&
                std::fabs(enden[j].y - enden[i].y) <= ringweite) {
                vergeben[j] = true;
                ++anzahl;
            }
        if (anzahl % 2 != 0)
            return false;
    }
    return true;
}

bool Bau::lauf() {
    const Box umfang = gesamtmass(m_, massKontur);
    v_.bogenanzahl = 0;
    v_.linienanzahl = 0;
    try {
        w = workfile::parseNumber(m_.verbindungText);
    } catch (const workfile::WorkFileError &) {
        // A width beyond the range of a double gives no bar.
        return scheitern();
    }
    try {
        boegen();
        linien();
    } catch (const Abbruch &) {
        return scheitern();
    }
    if (!ecken())
        return scheitern();

    double xl = 0, yl = 0, xr = 0, yr = 0;
    try {
        verbindungsgrenzen(m_, 1, m_.zeichenanzahl, xl, yl, xr, yr);
    } catch (const geomlib::Ladefehler &fehler) {
        // Without the intersection library the limits cannot be found: the bar is not built.
        m_.melde(Symbol::kritisch, "Error", std::string("Konturverbindung nicht möglich - ") + fehler.what() + " !");
        return scheitern();
    }
    w_.verbindungxmin = xl;
    w_.verbindungxmax = xr;
    try {
        schneideBoegen(xl, xr);
        schneideLinien(xl, xr);
    } catch (const Abbruch &) {
        return scheitern();
    }

    auto innen = [&](const Punkt &p) { return p.x >= umfang.xmin - randzugabe && p.x <= umfang.xmax + randzugabe; };
    bool gelungen = linksliste.size() == 2 && rechtsliste.size() == 2 &&
                          std::all_of(linksliste.begin(), linksliste.end(), innen) &&
                          std::all_of(rechtsliste.begin(), rechtsliste.end(), innen);
    if (gelungen) {
        // The closing piece at a limit takes the place of the end piece there; where the limit cut
        // the end piece itself (the edge inside a bowl starts right of the limit), the rest of that
        // end piece stays and the closing piece is added, so the bar stays closed.
        const Steglinie links{linksliste[0].x, linksliste[0].y, linksliste[1].x, linksliste[1].y, fertig};
        const Steglinie rechts{rechtsliste[0].x, rechtsliste[0].y, rechtsliste[1].x, rechtsliste[1].y, fertig};
        try {
            if (anfangGeschnitten)
                linie({links.x1, links.y1}, {links.x2, links.y2}, fertig);
            else
                v_.linien[letzterAnfang] = links;
            if (endeGeschnitten)
                linie({rechts.x1, rechts.y1}, {rechts.x2, rechts.y2}, fertig);
            else
                v_.linien[letztesEnde] = rechts;
        } catch (const Abbruch &) {
            return scheitern();
        }
        gelungen = geschlossen();
    }
    if (!gelungen)
        scheitern();
    for (int k = 0; k < v_.linienanzahl; ++k)
        v_.linien[k].status = fertig;
    for (int k = 0; k < v_.bogenanzahl; ++k)
        v_.boegen[k].status = fertig;
    zeigemasse(m_);
    return gelungen;
}

} // namespace

bool konturverbindung(Layoutmodell &m, Werkzeugstand &w) {
    return Bau(m, w).lauf();
}

} // namespace layout
