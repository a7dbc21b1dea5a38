// Arc ends and extents kept across looks at a table.
#include "bogenspeicher.h"

#include "geometrie.h"

#include <utility>

namespace editormodel {

namespace {

// A generation (the entries of `jetzt_`) ends when it holds twice the entries of the one before,
// and at least this many.
constexpr std::size_t kleinstegeneration = 4096;

} // namespace

// Makes room for one more entry in `jetzt_`: a full generation becomes the old one (the one before
// it is forgotten), else the table doubles. The arcs asked for again are taken over from the old
// generation as they come, so a drawing of any size keeps its arcs.
void Bogenspeicher::wachse() {
    if (jetzt_.platzfuer(1))
        return;
    letzter_ = -1;
    if (jetzt_.anzahl() >= kleinstegeneration && jetzt_.anzahl() >= 2 * alt_.anzahl()) {
        const std::size_t groesse = jetzt_.groesse();
        alt_ = std::move(jetzt_);
        jetzt_ = Tabelle(groesse);
        return;
    }
    jetzt_.wachse(jetzt_.groesse() == 0 ? 64 : 2 * jetzt_.groesse());
    // The places of the entries asked for next were those of the smaller table.
    for (Eintrag& e : jetzt_)
        e.folgt = -1;
}

// The entry of the arc in `jetzt_`, taken over from `alt_` or new (nothing computed yet). Callers
// go over the arcs of nearly the same table in nearly the same order again and again, so the entry
// asked for after the one asked for last, the time before, is tried first.
Bogenspeicher::Eintrag& Bogenspeicher::eintrag(const Bogen& b) {
    const double v[5] = {b.mx, b.my, b.radius, b.startwinkel, b.endwinkel};
    const Schluessel s = bits(v);
    if (letzter_ >= 0) {
        const int32_t f = jetzt_[static_cast<std::size_t>(letzter_)].folgt;
        if (f >= 0 && Regel::gleich(jetzt_[static_cast<std::size_t>(f)].schluessel, s)) {
            letzter_ = f;
            return jetzt_[static_cast<std::size_t>(f)];
        }
    }
    const uint64_t h = Regel::streu(s);
    Eintrag* e = jetzt_.finde(s, h);
    if (!e) {
        Eintrag frueher{};
        if (const Eintrag* a = alt_.finde(s, h))
            frueher = *a;
        wachse();
        e = &jetzt_.belege(jetzt_.frei(h), s);
        e->enden = frueher.enden;
        e->box = frueher.box;
        e->mitenden = frueher.belegt && frueher.mitenden;
        e->mitbox = frueher.belegt && frueher.mitbox;
    }
    const auto k = static_cast<int32_t>(jetzt_.stelle(*e));
    if (letzter_ >= 0)
        jetzt_[static_cast<std::size_t>(letzter_)].folgt = k;
    letzter_ = k;
    return *e;
}

Bogenspeicher::Enden Bogenspeicher::enden(const Bogen& b) {
    Eintrag& e = eintrag(b);
    if (!e.mitenden) {
        bogenanfang(b, e.enden.sx, e.enden.sy);
        bogenende(b, e.enden.ex, e.enden.ey);
        e.mitenden = true;
    }
    return e.enden;
}

Bogenspeicher::Box Bogenspeicher::box(const Bogen& b) {
    Eintrag& e = eintrag(b);
    if (!e.mitbox) {
        bogenbox(b.mx, b.my, b.radius, b.startwinkel * gradzurad, b.endwinkel * gradzurad, e.box.xmin, e.box.ymin,
                 e.box.xmax, e.box.ymax);
        e.mitbox = true;
    }
    return e.box;
}

} // namespace editormodel
