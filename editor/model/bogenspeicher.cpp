// Arc ends and extents kept across looks at a table.
#include "bogenspeicher.h"

#include "geometrie.h"

#include <bit>
#include <utility>

namespace editormodel {

namespace {

// A generation (the entries of `jetzt_`) ends when it holds twice the entries of the one before,
// and at least this many.
constexpr std::size_t kleinstegeneration = 4096;

// The words mixed by one multiplication each: the low bits of an arc's values vary enough.
uint64_t streue(const uint64_t (&s)[5]) {
    uint64_t h = s[0] ^ (s[1] * 0x9E3779B97F4A7C15ULL) ^ (s[2] * 0xC2B2AE3D27D4EB4FULL) ^
                 (s[3] * 0x165667B19E3779F9ULL) ^ (s[4] * 0x27D4EB2F165667C5ULL);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ULL;
    return h ^ (h >> 32);
}

bool gleich(const uint64_t (&a)[5], const uint64_t (&b)[5]) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3] && a[4] == b[4];
}

} // namespace

Bogenspeicher::Eintrag* Bogenspeicher::Tabelle::finde(const uint64_t (&s)[5], uint64_t h) {
    if (eintraege.empty())
        return nullptr;
    const std::size_t maske = eintraege.size() - 1;
    for (std::size_t p = h & maske;; p = (p + 1) & maske) {
        Eintrag& e = eintraege[p];
        if (!e.belegt)
            return nullptr;
        if (gleich(e.schluessel, s))
            return &e;
    }
}

// The free slot for a key that the table does not hold; the table must have room.
Bogenspeicher::Eintrag& Bogenspeicher::Tabelle::platz(const uint64_t (&s)[5], uint64_t h) {
    const std::size_t maske = eintraege.size() - 1;
    std::size_t p = h & maske;
    while (eintraege[p].belegt)
        p = (p + 1) & maske;
    Eintrag& e = eintraege[p];
    e.belegt = true;
    for (int k = 0; k < 5; ++k)
        e.schluessel[k] = s[k];
    ++anzahl;
    return e;
}

// Makes room for one more entry in `jetzt_`: a full generation becomes the old one (the one before
// it is forgotten), else the table doubles. The arcs asked for again are taken over from the old
// generation as they come, so a drawing of any size keeps its arcs.
void Bogenspeicher::wachse() {
    if (2 * (jetzt_.anzahl + 1) <= jetzt_.eintraege.size())
        return;
    if (jetzt_.anzahl >= kleinstegeneration && jetzt_.anzahl >= 2 * alt_.anzahl) {
        const std::size_t groesse = jetzt_.eintraege.size();
        alt_ = std::move(jetzt_);
        jetzt_ = Tabelle{};
        jetzt_.eintraege.assign(groesse, Eintrag{});
        return;
    }
    Tabelle neu;
    neu.eintraege.assign(jetzt_.eintraege.empty() ? 64 : 2 * jetzt_.eintraege.size(), Eintrag{});
    for (const Eintrag& e : jetzt_.eintraege)
        if (e.belegt)
            neu.platz(e.schluessel, streue(e.schluessel)) = e;
    jetzt_ = std::move(neu);
}

// The entry of the arc in `jetzt_`, taken over from `alt_` or new (nothing computed yet).
Bogenspeicher::Eintrag& Bogenspeicher::eintrag(const Bogen& b) {
    const uint64_t s[5] = {std::bit_cast<uint64_t>(b.mx), std::bit_cast<uint64_t>(b.my),
                           std::bit_cast<uint64_t>(b.radius), std::bit_cast<uint64_t>(b.startwinkel),
                           std::bit_cast<uint64_t>(b.endwinkel)};
    const uint64_t h = streue(s);
    if (Eintrag* e = jetzt_.finde(s, h))
        return *e;
    Eintrag frueher{};
    if (const Eintrag* e = alt_.finde(s, h))
        frueher = *e;
    wachse();
    Eintrag& e = jetzt_.platz(s, h);
    e.enden = frueher.enden;
    e.box = frueher.box;
    e.mitenden = frueher.belegt && frueher.mitenden;
    e.mitbox = frueher.belegt && frueher.mitbox;
    return e;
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
