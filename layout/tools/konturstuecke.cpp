// Outline pieces of one character, collected in two passes (count, then store).
#include "konturstuecke.h"

#include "sampling.h"

namespace layout {

namespace {

constexpr int32_t kurvenschritte = 20; // pieces of a curve

// Entries outside the list read as a default point, which is static so that the returned reference
// stays valid.
const Konturpunkt &punkt(const Layoutmodell &m, int32_t i) {
    static const Konturpunkt leer{};
    return i >= 0 && i < m.punktanzahl ? m.konturpunkte[i] : leer;
}

} // namespace

Stuecke stueckeVon(const Layoutmodell &m, int32_t nummer) {
    Stuecke s;
    // Both passes run the same walk: the first counts, then the vectors are sized from that count
    // and anzahl starts again at 0 as the write index. If the passes took different branches,
    // count and storage would disagree.
    for (int16_t durchgang = 0; durchgang < 2; ++durchgang) {
        if (durchgang == 1) {
            for (auto *v : {&s.x1, &s.y1, &s.x2, &s.y2})
                v->assign(static_cast<std::size_t>(s.anzahl) + 3, 0.0f);
            s.anzahl = 0;
        }
        auto stueck = [&](const Konturpunkt &a, const Konturpunkt &b) {
            if (durchgang == 1) {
                s.x1[s.anzahl] = static_cast<float>(a.x);
                s.y1[s.anzahl] = static_cast<float>(a.y);
                s.x2[s.anzahl] = static_cast<float>(b.x);
                s.y2[s.anzahl] = static_cast<float>(b.y);
            }
            ++s.anzahl;
        };
        // i steps over all entries of a piece, 2 for a line and 3 for a curve, so their later
        // points are not read as starts.
        for (int32_t i = 0; i < m.punktanzahl;) {
            const Konturpunkt &p = m.konturpunkte[i];
            if (p.zeichen != nummer) {
                ++i;
            } else if (p.code == linienanfang) {
                stueck(p, punkt(m, i + 1));
                i += 2;
            } else if (p.code == kurvenanfang) {
                const Konturpunkt &c = punkt(m, i + 1), &e = punkt(m, i + 2);
                qsplineseg(kurvenschritte, p.x, p.y, c.x, c.y, e.x, e.y, s.x1, s.y1, s.x2, s.y2, s.anzahl, durchgang);
                i += 3;
            } else if (p.code == konturende) {
                const Konturpunkt &v = punkt(m, i - 1);
                // At i = 0 there is no entry before the close and v is the default point, so the
                // index test keeps a false piece out.
                if (i >= 1 && (v.x != p.x || v.y != p.y))
                    stueck(v, p);
                i += 2;
            } else {
                ++i;
            }
        }
    }
    return s;
}

} // namespace layout
