// The index of element ends.
#include "endenindex.h"

#include <algorithm>
#include <utility>

namespace editorops {

using namespace editormodel;

namespace {

// Keeps the ends of lines and arcs findable by place while the table changes. Each end has an
// integer key that also serves as its position in two arrays, which record whether and in which
// cell it was entered. Ends that fit the grid go to sorted cell lists, the others to one ordered
// set that searches read as well. Only keys are stored, so coordinates come from the table at the
// time of asking, and a changed element must be entered anew.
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

// The two arrays cover every possible key, so elements appended to the table later fit without
// resizing. zustand_ takes its size from ortfach_, which must therefore stay declared before it.
// The table is held by reference and has to outlive the index.
Endenindex::Endenindex(const Elementtabelle& t, double zelle, bool linien, bool boegen, bool nachkontur, int seite,
                       std::function<bool(int32_t)> aufnehmen)
    : t_(t), zelle_(zelle), nachkontur_(nachkontur), seite_(seite), aufnehmen_(std::move(aufnehmen)),
      tafel_(static_cast<std::size_t>(2 * (linien ? t.linienanzahl : 0) + 2 * (boegen ? t.boegenanzahl : 0))),
      ortfach_(static_cast<std::size_t>(endschluessel(bogenref + tabellenslots, 0))), zustand_(ortfach_.size(), 0) {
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

void Schluesselfach::hinein(int32_t s) {
    if (viele_) {
        // Keys mostly come in ascending order: the end is the hint.
        viele_->insert(viele_->end(), s);
        return;
    }
    // The seventh key moves all of them into a tree. The cell then stays a tree, even when it
    // shrinks again.
    if (anzahl_ == innen) {
        viele_ = std::make_unique<std::set<int32_t>>(schluessel_, schluessel_ + anzahl_);
        viele_->insert(s);
        anzahl_ = 0;
        return;
    }
    // Shifts larger keys right to keep the order: adding 4 to 2, 5, 9 moves 9, then 5.
    int32_t k = anzahl_;
    for (; k > 0 && schluessel_[k - 1] > s; --k)
        schluessel_[k] = schluessel_[k - 1];
    schluessel_[k] = s;
    ++anzahl_;
}

void Schluesselfach::heraus(int32_t s) {
    if (viele_) {
        viele_->erase(s);
        return;
    }
    int32_t k = 0;
    while (k < anzahl_ && schluessel_[k] != s)
        ++k;
    if (k == anzahl_)
        return;
    for (; k + 1 < anzahl_; ++k)
        schluessel_[k] = schluessel_[k + 1];
    --anzahl_;
}

Schluesselfach::Lauf::Lauf(const Schluesselfach& f, int64_t ab) {
    if (f.viele_) {
        *this = Lauf(*f.viele_, ab);
        return;
    }
    p_ = f.schluessel_;
    e_ = f.schluessel_ + f.anzahl_;
    while (p_ != e_ && *p_ <= ab)
        ++p_;
}

// The bound is capped at INT32_MAX before the cast, so a large one yields an empty run instead of
// wrapping round.
Schluesselfach::Lauf::Lauf(const std::set<int32_t>& menge, int64_t ab)
    : baum_(true), it_(ab < 0 ? menge.begin() : menge.upper_bound(static_cast<int32_t>(std::min<int64_t>(ab, INT32_MAX)))),
      ende_(menge.end()) {}

void Endenindex::trageein(int64_t s) {
    double x = 0, y = 0;
    endpunkt(t_, s, x, y);
    Endenzelle z{};
    if (endenzellevon(x, y, zelle_, nachkontur_ ? konturvon(schluesselref(s)) : 0, z)) {
        const int32_t f = tafel_.nummerfuer(z);
        // The table numbers new cells consecutively, so a number equal to the list's size means a
        // cell seen for the first time.
        if (static_cast<std::size_t>(f) == faecher_.size())
            faecher_.emplace_back();
        faecher_[static_cast<std::size_t>(f)].hinein(static_cast<int32_t>(s));
        ortfach_[platz(s)] = f;
        zustand_[platz(s)] = 1;
    } else {
        weit_.insert(s);
        zustand_[platz(s)] = 2;
    }
}

// Removing first makes a repeated call harmless, and an element that aufnehmen_ now refuses ends
// up absent.
void Endenindex::fuegeein(int32_t ref) {
    entferne(ref);
    if (aufnehmen_ && !aufnehmen_(ref))
        return;
    for (int e = 0; e < 2; ++e)
        if (seite_ < 0 || seite_ == e)
            trageein(endschluessel(ref, e));
}

// Goes by the recorded cell, not by the present coordinates, and skips ends that were never
// entered.
void Endenindex::entferne(int32_t ref) {
    for (int e = 0; e < 2; ++e) {
        const int64_t s = endschluessel(ref, e);
        char& zu = zustand_[platz(s)];
        if (zu == 1)
            faecher_[static_cast<std::size_t>(ortfach_[platz(s)])].heraus(static_cast<int32_t>(s));
        else if (zu == 2)
            weit_.erase(s);
        zu = 0;
    }
}



void Endenindex::alle(double x, double y, double reichweite, int32_t kontur,
                      const std::function<bool(int64_t)>& besuche) const {
    bool weiter = true;
    for (int64_t s : weit_)
        if (weiter && konturvon(schluesselref(s)) == (nachkontur_ ? kontur : 0))
            weiter = besuche(s);
    if (!weiter)
        return;
    zellen(x, y, reichweite, kontur, [&](const Schluesselfach& fach) {
        // The assignment inside the return stops this cell, and weiter then stops the walk over
        // the remaining cells.
        fach.durch(-1, [&](int64_t s) { return weiter = besuche(s); });
        return weiter;
    });
}

int Endenindex::zaehle(double x, double y, double tol, int bis) const {
    int n = 0;
    // Contour 0 is passed, so an index that keeps contours apart counts only the ends of contour
    // 0.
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
