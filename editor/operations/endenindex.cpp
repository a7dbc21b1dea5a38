// The index of element ends.
#include "endenindex.h"

#include <algorithm>

namespace editorops {

using namespace editormodel;

namespace {

// Cells are numbered within 32 bits; ends farther out go to the list that every search visits.
constexpr double zellgrenze = 2e9;

std::size_t platz(int64_t schluessel) { return static_cast<std::size_t>(schluessel); }

} // namespace

void endpunkt(const Elementtabelle& t, int64_t schluessel, double& x, double& y) {
    const int32_t ref = schluesselref(schluessel);
    const int ende = schluesselende(schluessel);
    if (ref < bogenref) {
        const Linie& l = t.linien[ref];
        x = ende == 0 ? l.x1 : l.x2;
        y = ende == 0 ? l.y1 : l.y2;
    } else if (ende == 0) {
        bogenanfang(t.boegen[ref - bogenref], x, y);
    } else {
        bogenende(t.boegen[ref - bogenref], x, y);
    }
}

Endenindex::Endenindex(const Elementtabelle& t, double zelle, bool linien, bool boegen, bool nachkontur)
    : t_(t), zelle_(zelle), nachkontur_(nachkontur),
      ort_(static_cast<std::size_t>(endschluessel(bogenref + tabellenslots, 0))),
      zustand_(ort_.size(), 0) {
    faecher_.reserve(static_cast<std::size_t>(2 * (linien ? t.linienanzahl : 0) + 2 * (boegen ? t.boegenanzahl : 0)));
    if (linien)
        for (int32_t i = 0; i < t.linienanzahl; ++i)
            fuegeein(i);
    if (boegen)
        for (int32_t k = 0; k < t.boegenanzahl; ++k)
            fuegeein(bogenref + k);
}

int32_t Endenindex::konturvon(int32_t ref) const {
    if (!nachkontur_)
        return 0;
    return ref < bogenref ? t_.linien[ref].kontur : t_.boegen[ref - bogenref].kontur;
}

bool Endenindex::zelleVon(double x, double y, int32_t kontur, Zelle& z) const {
    const double qx = std::floor(x / zelle_), qy = std::floor(y / zelle_);
    if (!(std::fabs(qx) < zellgrenze) || !(std::fabs(qy) < zellgrenze))
        return false;
    z = {static_cast<int32_t>(qx), static_cast<int32_t>(qy), nachkontur_ ? kontur : 0};
    return true;
}

void Endenindex::trageein(int64_t s) {
    double x = 0, y = 0;
    endpunkt(t_, s, x, y);
    Zelle z{};
    if (zelleVon(x, y, konturvon(schluesselref(s)), z)) {
        faecher_[z].insert(s);
        ort_[platz(s)] = z;
        zustand_[platz(s)] = 1;
    } else {
        weit_.insert(s);
        zustand_[platz(s)] = 2;
    }
}

void Endenindex::fuegeein(int32_t ref) {
    entferne(ref);
    trageein(endschluessel(ref, 0));
    trageein(endschluessel(ref, 1));
}

void Endenindex::entferne(int32_t ref) {
    for (int e = 0; e < 2; ++e) {
        const int64_t s = endschluessel(ref, e);
        char& zu = zustand_[platz(s)];
        if (zu == 1) {
            auto it = faecher_.find(ort_[platz(s)]);
            if (it != faecher_.end()) {
                it->second.erase(s);
                if (it->second.empty())
                    faecher_.erase(it);
            }
        } else if (zu == 2) {
            weit_.erase(s);
        }
        zu = 0;
    }
}

template <class F> void Endenindex::zellen(double x, double y, double r, int32_t kontur, F&& f) const {
    const double ax = std::max(std::floor((x - r) / zelle_), -zellgrenze);
    const double bx = std::min(std::floor((x + r) / zelle_), zellgrenze);
    const double ay = std::max(std::floor((y - r) / zelle_), -zellgrenze);
    const double by = std::min(std::floor((y + r) / zelle_), zellgrenze);
    if (!(ax <= bx) || !(ay <= by))
        return;
    for (int64_t ix = static_cast<int64_t>(ax); ix <= static_cast<int64_t>(bx); ++ix)
        for (int64_t iy = static_cast<int64_t>(ay); iy <= static_cast<int64_t>(by); ++iy) {
            auto it = faecher_.find(
                Zelle{static_cast<int32_t>(ix), static_cast<int32_t>(iy), nachkontur_ ? kontur : 0});
            if (it != faecher_.end() && !f(it->second))
                return;
        }
}

int64_t Endenindex::erster(double x, double y, double reichweite, int32_t kontur, int64_t ab,
                           const std::function<bool(int64_t)>& pruefe) const {
    int64_t bester = -1;
    const auto suche = [&](const std::set<int64_t>& fach) {
        for (auto it = fach.upper_bound(ab); it != fach.end(); ++it) {
            if (bester >= 0 && *it >= bester)
                break;
            if (pruefe(*it)) {
                bester = *it;
                break;
            }
        }
        return true;
    };
    if (!weit_.empty()) {
        // Far ends of other contours are no candidates when the contours are kept apart.
        std::set<int64_t> passende;
        for (int64_t s : weit_)
            if (konturvon(schluesselref(s)) == (nachkontur_ ? kontur : 0))
                passende.insert(s);
        suche(passende);
    }
    zellen(x, y, reichweite, kontur, suche);
    return bester;
}

void Endenindex::alle(double x, double y, double reichweite, int32_t kontur,
                      const std::function<bool(int64_t)>& besuche) const {
    bool weiter = true;
    for (int64_t s : weit_)
        if (weiter && konturvon(schluesselref(s)) == (nachkontur_ ? kontur : 0))
            weiter = besuche(s);
    if (!weiter)
        return;
    zellen(x, y, reichweite, kontur, [&](const std::set<int64_t>& fach) {
        for (int64_t s : fach)
            if (!besuche(s))
                return false;
        return true;
    });
}

int Endenindex::zaehle(double x, double y, double tol, int bis) const {
    int n = 0;
    alle(x, y, tol, 0, [&](int64_t s) {
        double ex = 0, ey = 0;
        endpunkt(t_, s, ex, ey);
        if (std::fabs(ex - x) < tol && std::fabs(ey - y) < tol)
            ++n;
        return n < bis;
    });
    return n;
}

} // namespace editorops
