// Lettering intake pipeline.
#include "verarbeite.h"

#include "checkkontur.h"
#include "geometrie.h"
#include "konturanalyse.h"
#include "massstab.h"
#include "mergeobj.h"
#include "autorunden.h"
#include "roundingparams.h"
#include "schablone.h"
#include "uebernahme.h"
#include "zev2.h"

#include <algorithm>
#include <exception>

namespace editorintake {

using namespace editormodel;

namespace {

// The reference length at which the working factor is 1, and the one of the stencil phase.
constexpr double normlaenge = 0.1;
// Dividing normlaenge by this gives the stencil factor: 0.1 / 0.015 is about 6.667.
constexpr double stegbezug = 0.015;
// Limits of the two late transition passes.
constexpr double glatttoleranz = 0.005;
constexpr double grenzebb2 = 60;
constexpr double grenzebl = 20;
// Object number of the lines the stencil step adds.
constexpr int16_t stegobjekt = -2;
// Right ends of the progress bar (picture units of 600).
constexpr int32_t balken1 = 70, balken2 = 80, balken3 = 100, balken4 = 200, balken5 = 400, balken6 = 460,
                  balken7 = 550, balken8 = 580, balken9 = 600;

// Works in place: the library gets pointers to the stored ends, with (0, 0) as the fixed point and
// the same factor for both axes.
void skaliere(Linie& l, double f) {
    double x0 = 0, y0 = 0;
    lskalieren(&x0, &y0, &f, &f, &l.x1, &l.y1, &l.x2, &l.y2);
}

// The library takes the angles in radians; the stored degrees stay as they are.
void skaliere(Bogen& b, double f) {
    double x0 = 0, y0 = 0;
    double a1 = b.startwinkel * gradzurad, a2 = b.endwinkel * gradzurad;
    kskalieren(&x0, &y0, &f, &f, &b.radius, &b.mx, &b.my, &a1, &a2);
}

void skalieresteg(Steg& s, double f) {
    double x0 = 0, y0 = 0;
    lskalieren(&x0, &y0, &f, &f, &s.x1, &s.y1, &s.x2, &s.y2);
}

// Lettering and bridge lines (and, when asked, the connecting bars) by f about the origin.
void skalierelettering(Modell& m, double f, bool auchausgang) {
    Elementtabelle& t = m.tabelle;
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        skaliere(t.linien[i], f);
    // The count is capped at the slots of the array, so a larger stored steganzahl cannot lead the
    // loop past its end.
    const int32_t stege = std::min(m.stegliste.steganzahl, Stegliste::slots);
    for (int32_t s = 0; s < stege; ++s)
        skalieresteg(m.stegliste.stege[s], f);
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        skaliere(t.boegen[k], f);
    if (!auchausgang)
        return;
    Ausgangssatz& a = m.ausgangssatz;
    for (int32_t i = 0; i < std::min(a.linienanzahl, Ausgangssatz::slots); ++i)
        skaliere(a.linien[i], f);
    for (int32_t k = 0; k < std::min(a.boegenanzahl, Ausgangssatz::slots); ++k)
        skaliere(a.boegen[k], f);
}

// Lines of the stencil step take the object number of their contour: that of its first line in table
// order not marked -2, else of its first arc.
void stegobjekte(Modell& m) {
    // Runs in two passes, because a line marked -2 may stand in the table before the line that
    // gives its contour the number. Contours with a negative number are left out of both.
    Elementtabelle& t = m.tabelle;
    int16_t mk = -1;
    maxkontur(t, mk);
    if (mk < 0)
        return;
    // Contour numbers serve directly as indexes, so the highest one, mk, needs mk + 1 places.
    const size_t n = static_cast<size_t>(mk) + 1;
    std::vector<int16_t> vonlinie(n, 0), vonbogen(n, 0);
    std::vector<char> hatlinie(n, 0), hatbogen(n, 0);
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        const Linie& l = t.linien[i];
        // The flag makes the first match win: with lines of objects 7 and 9 on contour 3, in that
        // order, contour 3 keeps 7.
        if (l.kontur < 0 || l.objekt == stegobjekt || hatlinie[static_cast<size_t>(l.kontur)])
            continue;
        hatlinie[static_cast<size_t>(l.kontur)] = 1;
        vonlinie[static_cast<size_t>(l.kontur)] = l.objekt;
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        const Bogen& b = t.boegen[k];
        if (b.kontur < 0 || hatbogen[static_cast<size_t>(b.kontur)])
            continue;
        hatbogen[static_cast<size_t>(b.kontur)] = 1;
        vonbogen[static_cast<size_t>(b.kontur)] = b.objekt;
    }
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        Linie& l = t.linien[i];
        if (l.objekt != stegobjekt || l.kontur < 0)
            continue;
        const size_t k = static_cast<size_t>(l.kontur);
        // With neither an unmarked line nor an arc on the contour, the line keeps -2.
        if (hatlinie[k])
            l.objekt = vonlinie[k];
        else if (hatbogen[k])
            l.objekt = vonbogen[k];
    }
}

// Settings the pipeline changes on its way, restored on every exit.
struct Einstellungen {
    // Must be constructed before lauf changes anything, since it saves the values found at that
    // moment. massfaktor is not saved: the destructor sets it to 1 and empties the result buffer.
    explicit Einstellungen(Modell& m)
        : m_(m), bezugslaenge_(m.grenzen.bezugslaenge), rklein_(m.grenzen.rklein), rgross_(m.grenzen.rgross),
          rgross2_(m.grenzen.rgross2), c3faktor_(m.c3faktor) {}
    ~Einstellungen() {
        m_.grenzen.bezugslaenge = bezugslaenge_;
        m_.grenzen.rklein = rklein_;
        m_.grenzen.rgross = rgross_;
        m_.grenzen.rgross2 = rgross2_;
        m_.c3faktor = c3faktor_;
        m_.massfaktor = 1.0;
        m_.ergebnispuffer.pufferlinien = 0;
        m_.ergebnispuffer.pufferboegen = 0;
    }
    Einstellungen(const Einstellungen&) = delete;
    Einstellungen& operator=(const Einstellungen&) = delete;

  private:
    Modell& m_;
    double bezugslaenge_, rklein_, rgross_, rgross2_, c3faktor_;
};

// The corner search's progress in Label16.
class Statusanzeige : public rounding::Suchanzeige {
  public:
    explicit Statusanzeige(EditorUi& ui) : ui_(ui) {}
    void zeigen() override {}
    void text(const std::string& beschriftung) override { ui_.zeigeStatus(beschriftung); }
    void verbergen() override { ui_.verbergeStatus(); }

  private:
    EditorUi& ui_;
};

// Runs the steps in a fixed order and lets their exceptions through to verarbeite. It changes
// limits and factors on the way, so an Einstellungen object must be alive around the call. Each
// entnormieren here runs under the same bezugslaenge as the normieren before it; swap that value
// only between such pairs.
void lauf(Modell& m, const std::filesystem::path& ordner, const Intakeschritte& s) {
    EditorUi& ui = m.ui();
    const double thbezug = m.grenzen.bezugslaenge;
    // Converts lengths from the loaded reference to the working scale: a reference of 0.05 gives
    // 2. A reference of 0 gives 1 instead of a division by zero.
    const double sfaktor = thbezug != 0 ? normlaenge / thbezug : 1.0;
    // Kept in a local because m.c3faktor is set to 1 below when c is greater than 1, while later
    // steps still need the real factor.
    const double c = m.c3faktor;

    s.flachbogen(m);
    editorops::normieren(m);
    ui.zeigeIntakeBalken(0);
    // Reduction is applied to the lettering at once. For enlargement the lettering keeps its size
    // and the radius limits shrink instead: with c = 2 an rklein of 4 becomes 2. The block before
    // schliessluecken2 makes up for this.
    if (c <= 1.0) {
        m.massfaktor = 1.0;
        skalierelettering(m, c, true);
    } else {
        m.massfaktor = c;
        m.grenzen.rklein /= c;
        m.grenzen.rgross2 /= c;
        m.grenzen.rgross /= c;
        m.c3faktor = 1.0;
    }
    s.bogenglaetten(m);
    konturanalyse(m);
    s.korrigiereuebergang(m, c);

    rounding::Glattwerte g;
    // c enters only below 1, where the lettering has already been scaled by it. With kleinlaenge
    // 0.01, c 0.5 and sfaktor 2 the result is 0.01.
    g.glattmin = m.grenzen.kleinlaenge * std::min(c, 1.0) * sfaktor;
    // Comes out as normlaenge, 0.1, for every nonzero reference length.
    g.glattmax = thbezug * sfaktor;
    g.rklein = m.grenzen.rklein;
    g.rgross = m.grenzen.rgross;
    rounding::Bogenablage ablage;
    s.glattbb(m, g, &ablage);
    s.glattlb(m, g, &ablage);
    ui.zeigeIntakeBalken(balken1);
    g.glatttol = glatttoleranz;
    g.glattgrenze = grenzebb2;
    s.glattbb2(m, g, &ablage);
    g.glatttol = glatttoleranz;
    g.glattgrenze = grenzebl;
    s.glattbl(m, g, &ablage);
    ui.zeigeIntakeBalken(balken2);

    editorops::entnormieren(m);
    s.killkurz(m);

    double gemerkt = m.grenzen.bezugslaenge;
    m.grenzen.bezugslaenge = stegbezug;
    ladestegbreite(m, ordner);
    // A loaded width of 0.3 becomes 2, and 1 when c is 2. j carries the same factor without the
    // width and goes to both linienjoin calls.
    m.stegbreite *= normlaenge / stegbezug;
    double j = normlaenge / stegbezug;
    if (c > 1.0) {
        m.stegbreite /= c;
        j /= c;
    }
    editorops::normieren(m);
    // Without a bridge width or bridges the whole stencil phase is skipped. Otherwise the contours
    // are analysed again after schablone, because stegobjekte goes by the contour numbers and the
    // table has new lines by then.
    if (m.stegbreite != 0 && m.stegliste.steganzahl > 0) {
        const int32_t stege = std::min(m.stegliste.steganzahl, Stegliste::slots);
        std::fill_n(m.stegliste.stegerledigt.begin(), stege, int16_t{0});
        konturanalyse(m);
        s.schablone(m);
        konturanalyse(m);
        s.linienjoin(m, j);
        stegobjekte(m);
    }
    ui.zeigeIntakeBalken(balken3);
    ui.zeigeIntakeText("Please wait......");
    m.ergebnispuffer.pufferlinien = 0;
    m.ergebnispuffer.pufferboegen = 0;

    editorops::entnormieren(m);
    m.grenzen.bezugslaenge = gemerkt;
    editorops::Objektwahl wahl;
    if (m.einobjekt == 1) {
        // massfaktor is put back after the merge, so the following normieren sees the same value
        // as without one.
        const double mf = m.massfaktor;
        mergeobj(m, wahl);
        m.massfaktor = mf;
    }
    gemerkt = m.grenzen.bezugslaenge;
    m.grenzen.bezugslaenge = stegbezug;
    editorops::normieren(m);
    ui.zeigeIntakeBalken(balken4);
    ui.zeigeIntakeBalken(balken5);

    Elementtabelle& t = m.tabelle;
    // Moves the lower left corner of the lettering's box to the origin: with xmin 3, an x of 5
    // becomes 2. The bridges move along to stay in place on the lettering; of an arc only the
    // centre moves, as radius and angles do not depend on position.
    if (t.elementanzahl() > 0) {
        double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
        minmaxall(t, xmin, ymin, xmax, ymax, 1);
        for (int32_t i = 0; i < t.linienanzahl; ++i) {
            t.linien[i].x1 -= xmin;
            t.linien[i].x2 -= xmin;
            t.linien[i].y1 -= ymin;
            t.linien[i].y2 -= ymin;
        }
        const int32_t stege = std::min(m.stegliste.steganzahl, Stegliste::slots);
        for (int32_t i = 0; i < stege; ++i) {
            Steg& st = m.stegliste.stege[i];
            st.x1 -= xmin;
            st.x2 -= xmin;
            st.y1 -= ymin;
            st.y2 -= ymin;
        }
        for (int32_t k = 0; k < t.boegenanzahl; ++k) {
            t.boegen[k].mx -= xmin;
            t.boegen[k].my -= ymin;
        }
    }

    s.bogenjoin(m, 1, 0);
    s.linienjoin(m, j);
    ui.zeigeIntakeBalken(balken6);
    s.endenpass(m);
    ui.zeigeIntakeBalken(balken7);

    // Counterpart of the enlargement branch above: limits and bridge width are multiplied back and
    // the lettering now gets its factor, before schliessluecken2 runs. The connecting bars are
    // left out here, as the false says.
    if (c > 1.0) {
        m.grenzen.rklein *= c;
        m.stegbreite *= c;
        m.grenzen.rgross2 *= c;
        m.grenzen.rgross *= c;
        m.c3faktor = c;
        skalierelettering(m, c, false);
    }
    s.schliessluecken2(m);
    ui.zeigeIntakeBalken(balken8);

    m.massfaktor = 1.0;
    editorops::entnormieren(m);
    m.grenzen.bezugslaenge = gemerkt;

    s.autorunden(m, ordner);
    editormodel::checkkontur(m);
    // Read straight after checkkontur, before the contour analysis runs. A count above 0 only
    // brings a warning; the lettering is kept.
    const int16_t offen = m.eckenanzahl;
    konturanalyse(m);
    ui.zeigeIntakeBalken(balken9);
    if (offen > 0)
        ui.meldung("Open contour !", "Warning !", Symbol::information);
}

} // namespace

// On a standard exception the table is left empty, not as it was before the call, and the user
// gets a message; the caller sees no exception. The settings are already restored when the handler
// runs, because einstellungen is destroyed on leaving the try block.
void verarbeite(Modell& m, const std::filesystem::path& ordner, const Intakeschritte& schritte) {
    try {
        // bezugslaenge, c3faktor, massfaktor and the radius limits go back to their loaded values on
        // every exit, also when a step fails half-way through a working scale.
        const Einstellungen einstellungen(m);
        lauf(m, ordner, schritte);
    } catch (const std::exception&) {
        m.tabelle.linienanzahl = 0;
        m.tabelle.boegenanzahl = 0;
        m.stegfehler = 0;
        m.ui().meldung("Schrift konnte nicht übernommen werden !", "Error", Symbol::kritisch);
    }
}

// Has the signature with which lauf calls its autorunden step. Of the loaded parameters only the
// radius and the corner angle tolerance are passed on; the other settings keep their defaults.
void autorundenintake(Modell& m, const std::filesystem::path& ordner) {
    rounding::Rundungsparameter p;
    rounding::ladeparams(ordner / "thl3x.dat", p);
    rounding::Bibliothekseinstellung e;
    e.rundradius = p.rundradius;
    e.eckwinkeltol = p.eckwinkeltol;
    Statusanzeige anzeige(m.ui());
    rounding::autorunden(m, e, &anzeige);
}

} // namespace editorintake
