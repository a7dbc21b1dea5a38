// Conversion of the read DXF entities into lines and arcs.
#include "dxfumsetzung.h"

#include "workfile.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace dxfload {

namespace {

constexpr double gradzurad = std::numbers::pi / 180.0;
constexpr double radzugrad = 180.0 / std::numbers::pi;
// An extrusion counts as the Z axis when its x and y parts are below this share of its length.
constexpr double achsentoleranz = 1e-9;
// Two scale factors of a block reference count as equal (arcs stay arcs) within this share.
constexpr double masstoleranz = 1e-12;
// A bulge below this magnitude is a straight segment.
constexpr double kleinstebulge = 1e-12;

// cos and sin of an angle in degrees, exact for the quarter turns.
void cossin(double grad, double& c, double& s) {
    const double w = faltegrad(grad);
    if (w == 0) {
        c = 1, s = 0;
    } else if (w == 90) {
        c = 0, s = 1;
    } else if (w == 180) {
        c = -1, s = 0;
    } else if (w == 270) {
        c = 0, s = -1;
    } else {
        c = std::cos(w * gradzurad);
        s = std::sin(w * gradzurad);
    }
}

// An affine map of the plane, x' = a x + b y + e, y' = c x + d y + f. For a similarity it also carries
// how it maps directions: angle a -> theta + sigma * a (degrees), and the factor of lengths.
struct Abbildung {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    double theta = 0;
    int sigma = 1;
    double mass = 1;
    bool aehnlich = true;

    Punkt operator()(Punkt p) const { return {a * p.x + b * p.y + e, c * p.x + d * p.y + f}; }
};

// outer after inner.
Abbildung nach(const Abbildung& o, const Abbildung& i) {
    Abbildung r;
    r.a = o.a * i.a + o.b * i.c;
    r.b = o.a * i.b + o.b * i.d;
    r.c = o.c * i.a + o.d * i.c;
    r.d = o.c * i.b + o.d * i.d;
    r.e = o.a * i.e + o.b * i.f + o.e;
    r.f = o.c * i.e + o.d * i.f + o.f;
    r.theta = o.theta + o.sigma * i.theta;
    r.sigma = o.sigma * i.sigma;
    r.mass = o.mass * i.mass;
    r.aehnlich = o.aehnlich && i.aehnlich;
    return r;
}

Abbildung verschiebung(double dx, double dy) {
    Abbildung t;
    t.e = dx;
    t.f = dy;
    return t;
}

Abbildung drehung(double grad) {
    Abbildung t;
    double c = 1, s = 0;
    cossin(grad, c, s);
    t.a = c, t.b = -s, t.c = s, t.d = c;
    t.theta = grad;
    return t;
}

Abbildung skalierung(double sx, double sy) {
    Abbildung t;
    t.a = sx;
    t.d = sy;
    t.mass = std::fabs(sx);
    t.aehnlich = std::fabs(std::fabs(sx) - std::fabs(sy)) <= masstoleranz * std::max(std::fabs(sx), std::fabs(sy));
    t.theta = sx < 0 ? 180 : 0;
    t.sigma = (sx < 0) != (sy < 0) ? -1 : 1;
    return t;
}

// From an object coordinate system to world coordinates. False for a plane that is not parallel to
// the XY plane. A downward extrusion mirrors x (the arbitrary-axis rule gives x -> -x, y -> y).
bool objektsystem(const Extrusion& x, Abbildung& t) {
    const double laenge = std::sqrt(x.x * x.x + x.y * x.y + x.z * x.z);
    if (!(laenge > 0) || std::fabs(x.x) > achsentoleranz * laenge || std::fabs(x.y) > achsentoleranz * laenge)
        return false;
    t = x.z > 0 ? Abbildung{} : skalierung(-1, 1);
    return true;
}

class Umsetzer {
  public:
    explicit Umsetzer(const DxfInhalt& inhalt) : inhalt_(inhalt) {}

    Ergebnis ergebnis;

    void elemente(const std::vector<DxfElement>& liste, const Abbildung& t, int tiefe) {
        for (const DxfElement& el : liste) {
            // Every entity visited counts, so that references of references of empty blocks end too.
            if (ergebnis.zugross || ++besuche_ > hoechstebesuche) {
                ergebnis.zugross = true;
                return;
            }
            std::visit([&](const auto& x) { setze(x, t, tiefe); }, el);
        }
    }

  private:
    const DxfInhalt& inhalt_;
    std::size_t besuche_ = 0;
    // Blocks being expanded, outermost first.
    std::vector<const std::string*> offen_;

    void zaehle(const std::string& name) { ++ergebnis.uebersprungen[name]; }

    bool platz() {
        if (ergebnis.linien.size() + ergebnis.boegen.size() < hoechstelemente)
            return true;
        ergebnis.zugross = true;
        return false;
    }

    // A number that projo.con cannot hold (its reader refuses it): the element is counted under the
    // entity's name instead.
    bool ausserhalb(const char* art, std::initializer_list<double> werte) {
        for (const double v : werte)
            if (!workfile::inNumberRange(v)) {
                zaehle(std::string(art) + " (Zahl außerhalb des Bereichs)");
                return true;
            }
        return false;
    }

    void linie(const char* art, Punkt p, Punkt q) {
        if (!ausserhalb(art, {p.x, p.y, q.x, q.y}) && platz())
            ergebnis.linien.push_back({p.x, p.y, q.x, q.y});
    }

    // An arc given in the coordinates that t maps to the world; false when t distorts it. An arc
    // whose radius is not above 0 is no arc: it is dropped and counted.
    bool bogen(const char* art, Punkt m, double r, double start, double ende, bool kreis, const Abbildung& t) {
        if (!t.aehnlich)
            return false;
        if (!(r * t.mass > 0)) {
            zaehle(kreis ? "CIRCLE (Radius <= 0)" : "ARC (Radius <= 0)");
            return true;
        }
        const Punkt w = t(m);
        Kreisbogen k{w.x, w.y, r * t.mass, 0, 360};
        if (!kreis) {
            double s = t.theta + t.sigma * start;
            double e = t.theta + t.sigma * ende;
            if (t.sigma < 0)
                std::swap(s, e);
            k.start = faltegrad(s);
            k.ende = faltegrad(e);
        }
        if (!ausserhalb(art, {k.mx, k.my, k.radius, k.start, k.ende}) && platz())
            ergebnis.boegen.push_back(k);
        return true;
    }

    void setze(const DxfLinie& l, const Abbildung& t, int) { linie("LINE", t(l.a), t(l.b)); }

    void setze(const DxfBogen& b, const Abbildung& t, int) {
        const char* name = b.kreis ? "CIRCLE" : "ARC";
        Abbildung o;
        if (!objektsystem(b.extrusion, o)) {
            zaehle(std::string(name) + " (schräge Ebene)");
            return;
        }
        if (!bogen(name, b.mitte, b.radius, b.start, b.ende, b.kreis, nach(t, o)))
            zaehle(std::string(name) + " (ungleich skaliert)");
    }

    void setze(const DxfPolylinie& p, const Abbildung& t, int) {
        Abbildung o;
        if (!p.raum3d && !objektsystem(p.extrusion, o)) {
            zaehle("POLYLINE (schräge Ebene)");
            return;
        }
        const Abbildung w = nach(t, o);
        const std::size_t n = p.scheitel.size();
        const std::size_t segmente = p.geschlossen ? n : (n > 0 ? n - 1 : 0);
        bool verzerrt = false;
        for (std::size_t i = 0; i < segmente; ++i) {
            const Scheitel& s1 = p.scheitel[i];
            const Punkt q = p.scheitel[(i + 1) % n].p;
            if (s1.p.x == q.x && s1.p.y == q.y)
                continue;
            if (p.raum3d || std::fabs(s1.bulge) < kleinstebulge) {
                linie("POLYLINE", w(s1.p), w(q));
                continue;
            }
            // Bulge b: included angle 4 atan b, counter-clockwise from s1 to q when b > 0. The centre lies
            // left of the chord at d (1 - b^2) / (4 b) from its middle.
            const double b = s1.bulge;
            const double dx = q.x - s1.p.x, dy = q.y - s1.p.y;
            const double d = std::hypot(dx, dy);
            const double h = (1 - b * b) / (4 * b);
            const Punkt m{(s1.p.x + q.x) / 2 - dy * h, (s1.p.y + q.y) / 2 + dx * h};
            const double r = d * (1 + b * b) / (4 * std::fabs(b));
            const double a1 = std::atan2(s1.p.y - m.y, s1.p.x - m.x) * radzugrad;
            const double a2 = std::atan2(q.y - m.y, q.x - m.x) * radzugrad;
            if (!bogen("POLYLINE", m, r, b > 0 ? a1 : a2, b > 0 ? a2 : a1, false, w))
                verzerrt = true;
        }
        if (verzerrt)
            zaehle("POLYLINE (Bogen ungleich skaliert)");
    }

    void setze(const DxfEinfuegung& ein, const Abbildung& t, int tiefe) {
        const auto block = inhalt_.bloecke.find(ein.block);
        if (block == inhalt_.bloecke.end()) {
            zaehle("INSERT (Block fehlt)");
            return;
        }
        for (const std::string* name : offen_)
            if (*name == ein.block) {
                zaehle("INSERT (Block enthält sich selbst)");
                return;
            }
        if (tiefe >= hoechstetiefe) {
            zaehle("INSERT (zu tief verschachtelt)");
            return;
        }
        Abbildung o;
        if (!objektsystem(ein.extrusion, o)) {
            zaehle("INSERT (schräge Ebene)");
            return;
        }
        const Abbildung aussen = nach(t, o);
        const Abbildung innen = nach(skalierung(ein.sx, ein.sy), verschiebung(-block->second.basis.x, -block->second.basis.y));
        const int spalten = std::max(ein.spalten, 1), zeilen = std::max(ein.zeilen, 1);
        offen_.push_back(&block->first);
        for (int z = 0; z < zeilen && !ergebnis.zugross; ++z) {
            for (int s = 0; s < spalten; ++s) {
                // Every further placement of an array counts as a visit too (the reference itself has
                // counted for the first), so that a large array of an empty block ends.
                if ((z > 0 || s > 0) && ++besuche_ > hoechstebesuche) {
                    ergebnis.zugross = true;
                    break;
                }
                // The array steps run along the rotated axes of the reference.
                const Abbildung platz = nach(verschiebung(ein.ort.x, ein.ort.y),
                                             nach(drehung(ein.winkel), verschiebung(s * ein.spaltenabstand,
                                                                                    z * ein.zeilenabstand)));
                elemente(block->second.elemente, nach(aussen, nach(platz, innen)), tiefe + 1);
                if (ergebnis.zugross)
                    break;
            }
        }
        offen_.pop_back();
    }

    void setze(const DxfUebersprungen& u, const Abbildung&, int) { zaehle(u.name); }
};

} // namespace

double faltegrad(double grad) {
    double w = std::fmod(grad, 360.0);
    if (w < 0)
        w += 360.0;
    return w >= 360.0 ? 0.0 : w;
}

Ergebnis setzeum(const DxfInhalt& inhalt) {
    Umsetzer u(inhalt);
    u.elemente(inhalt.modellbereich, Abbildung{}, 0);
    return std::move(u.ergebnis);
}

namespace {

void fuelle(const Ergebnis& e, workfile::LineWriter& w) {
    w.number(static_cast<double>(e.linien.size()));
    w.number(static_cast<double>(e.boegen.size()));
    for (const Strecke& l : e.linien) {
        w.number(l.x1);
        w.number(l.x2);
        w.number(l.y1);
        w.number(l.y2);
        for (int i = 0; i < 3; ++i)
            w.number(0);
    }
    for (const Kreisbogen& b : e.boegen) {
        w.number(b.mx);
        w.number(b.my);
        w.number(b.radius);
        w.number(b.start);
        w.number(b.ende);
        for (int i = 0; i < 3; ++i)
            w.number(0);
    }
}

} // namespace

std::string projocon(const Ergebnis& e) {
    workfile::LineWriter w;
    fuelle(e, w);
    return w.bytes();
}

void schreibeprojocon(const Ergebnis& e, const std::filesystem::path& datei) {
    workfile::LineWriter w;
    fuelle(e, w);
    w.commit(datei);
}

} // namespace dxfload
