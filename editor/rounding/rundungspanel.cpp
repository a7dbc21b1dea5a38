// The rounding panel's behaviour.
#include "rundungspanel.h"

#include "eckendatei.h"
#include "konturanalyse.h"
#include "undo.h"
#include "wahlreset.h"
#include "workfile.h"
#include "zev2.h"

#include "befehlsfehler.h"
#include "wache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rounding {

namespace {

// Radius box: accepted range (model units) and the text it is set back to.
constexpr double radiusmin = 0.02;
constexpr double radiusmax = 3;
constexpr const char* standardradius = "0.15";
// Range options: R to 2 R in tenths of R (at most 11 radii), R to R + 0.05 in hundredths (at most 6).
constexpr double grossanteil = 0.1;
constexpr double kleinschritt = 0.01;
constexpr double kleinbereich = 0.05;
constexpr int hoechstradien = 11;
// Marker area of the drawing box (picture units) and the colours of selected / other corners.
constexpr double bildbreite = 640;
constexpr double bildhoehe = 480;
constexpr int gruen = 2;
constexpr int rot = 4;
// Armed selection modes of the drawing box.
constexpr int32_t modusecke = 344;
constexpr int32_t moduskontur = 345;
// Corner tolerance of the panel's search, degrees.
constexpr double panelwinkeltol = 0.1;

// Linear search over the corners; of equally near ones the first wins. Gives -1 for an empty list
// or when no corner is nearer than 1000000, so callers must test the result before indexing.
int32_t naechste(const editormodel::Modell& m, double x, double y) {
    double best = 1000000;
    int32_t gefunden = -1;
    for (int32_t k = 0; k < m.eckenanzahl; ++k) {
        const editormodel::Eckpunkt& e = m.eckenliste[static_cast<std::size_t>(k)];
        const double d = std::sqrt((x - e.x) * (x - e.x) + (y - e.y) * (y - e.y));
        if (d < best) {
            best = d;
            gefunden = k;
        }
    }
    return gefunden;
}

} // namespace

Rundungspanel::Rundungspanel(editormodel::Modell& m, editorwindow::Befehlszustand& z, Rundungsparameter& p,
                             std::string programmordner, Panelansicht& ansicht)
    : m_(m), z_(z), p_(p), ordner_(std::move(programmordner)), ansicht_(ansicht) {}

bool Rundungspanel::oeffnen() {
    resetwahl2(m_, z_);
    ansicht_.resetanzeige();
    // The count must be 0 before the searches, because the test after them takes it as the number
    // of corners found by all three.
    m_.eckenanzahl = 0;
    z_.markeranzeige = 2;
    z_.rundpanel = 1;
    p_.eckwinkeltol = panelwinkeltol;
    editormodel::konturanalyse(m_);
    Eckenenden enden;
    eckensuchbl(m_, p_.eckwinkeltol, &ansicht_, &enden);
    eckensuchll(m_, p_.eckwinkeltol, &ansicht_, &enden);
    eckensuchbb(m_, p_.eckwinkeltol, &ansicht_, &enden);
    if (m_.eckenanzahl == 0) {
        z_.rundpanel = 0;
        ansicht_.meldung(keineecken, "Info", quenzel::Symbol::information);
        ansicht_.panelzeigen(false);
        return false;
    }
    ansicht_.paint();
    for (int32_t k = 0; k < m_.eckenanzahl; ++k)
        m_.eckenliste[static_cast<std::size_t>(k)].wahl = 1;
    // Comes after the searches and replaces the 0.1 set above with the tolerance from the file.
    // The corners are thus searched with 0.1, while the rounding starts from the stored value.
    loadparams(ordner_, p_);
    // A stored radius outside the range is not shown; the press checks the text of the box again
    // in any case.
    if (p_.rundradius >= radiusmin && p_.rundradius <= radiusmax)
        ansicht_.text1(workfile::formatNumber(p_.rundradius));
    zeigecken();
    editormodel::undosave(m_);
    ansicht_.sperren();
    ansicht_.label14("", false);
    ansicht_.panelzeigen(true);
    return true;
}

void Rundungspanel::ecke() {
    ansicht_.label13("Auswahl: Ecke");
    z_.befehlsmodus = modusecke;
    ansicht_.label7(eckenaufforderung, true, false);
}

void Rundungspanel::kontur() {
    ansicht_.label13("Auswahl: Kontur");
    z_.befehlsmodus = moduskontur;
}

void Rundungspanel::alles() {
    ansicht_.label13("Auswahl: Alles");
    // Inverts each corner rather than selecting all of them: 1, 0, 1 becomes 0, 1, 0. This relies
    // on wahl holding only 0 or 1.
    for (int32_t k = 0; k < m_.eckenanzahl; ++k) {
        int16_t& w = m_.eckenliste[static_cast<std::size_t>(k)].wahl;
        w = static_cast<int16_t>(w ^ 1);
    }
    zeigecken();
}

int Rundungspanel::bereichsradien(double r0, bool bereichklein, double* radien, int slots) {
    int n = 0;
    const double schritt = bereichklein ? kleinschritt : grossanteil * r0;
    const double grenze = bereichklein ? r0 + kleinbereich : 2 * r0;
    for (double r = r0; r <= grenze && n < hoechstradien && n < slots; r += schritt)
        radien[n++] = r;
    return n;
}

std::string Rundungspanel::schrittbeschriftung(double r, int k, bool bereichklein) {
    // Cuts the noise of the summed steps to four decimals, so 0.16499999 shows as 0.165. k counts
    // from 0, which is why six radii end at "5 / 5" and eleven at "10 / 10".
    const double gerundet = std::nearbyint(r * 10000) / 10000;
    return "R= " + workfile::formatNumber(gerundet) + "              Please wait....  " + "Step " +
           workfile::formatNumber(k) + (bereichklein ? " / 5" : " / 10");
}

void Rundungspanel::rundeeinmal(int16_t& fehler) {
    Bibliothekseinstellung e;
    e.rundradius = p_.rundradius;
    e.eckwinkeltol = p_.eckwinkeltol;
    rundecken(m_, e, nullptr);
    // rundecken may change the tolerance in its settings; the value is taken back, so the next
    // step of a range starts from it.
    p_.eckwinkeltol = e.eckwinkeltol;
    stand_.rundradius = p_.rundradius;
    abrunden(m_, stand_, fehler, *this);
    quenzel::pruefpunkt("abrunden");
}

void Rundungspanel::abrundenklick(const std::string& radiustext, bool bereichklein, bool bereichgross) {
    double r = 0;
    try {
        r = workfile::parseNumber(radiustext);
    } catch (const workfile::WorkFileError&) {
        // Unreadable text becomes 0, which lies below radiusmin and so ends in the same refusal as
        // a radius out of range.
        r = 0;
    }
    // Written as a negated range test so that NaN is refused too.
    if (!(r >= radiusmin && r <= radiusmax)) {
        ansicht_.meldung(radiusfehler, "Exit", quenzel::Symbol::kritisch);
        ansicht_.text1(standardradius);
        // The setting falls back with the text box, so that Exit does not save the refused value.
        p_.rundradius = 0.15;
        return;
    }
    p_.rundradius = r;
    if (m_.eckenanzahl == 0) {
        ansicht_.meldung(keineecken, "Info", quenzel::Symbol::information);
        return;
    }
    ansicht_.label14("", false);
    ansicht_.label13("Please wait..");
    ansicht_.label7("Please wait ..........", true, true);
    ansicht_.ereignisse();
    editormodel::merkestand(m_);
    // The corners are kept in memory because the press can fail before runde has written them with
    // saveecken; the handler therefore cannot rely on the file.
    const std::vector<editormodel::Eckpunkt> ecken(m_.eckenliste.begin(), m_.eckenliste.begin() + m_.eckenanzahl);
    try {
        runde(bereichklein, bereichgross);
    } catch (...) {
        // The press failed on the way: the drawing and its corners as they were before it, and the
        // panel goes on.
        editormodel::holestand(m_);
        std::copy(ecken.begin(), ecken.end(), m_.eckenliste.begin());
        m_.eckenanzahl = static_cast<int16_t>(ecken.size());
        ansicht_.label7("", false, false);
        ansicht_.label13("");
        ansicht_.undoaktiv(false);
        ansicht_.paint();
        ansicht_.getmima();
        zeigecken();
        ansicht_.meldung(quenzel::unerwartetertext(quenzel::laufendeausnahme()), "Error", quenzel::Symbol::kritisch);
    }
}

void Rundungspanel::runde(bool bereichklein, bool bereichgross) {
    ansicht_.bedienungaktiv(false);
    // Frees the controls also when an exception leaves this method; otherwise the panel would stay
    // locked after the handler in abrundenklick.
    const quenzel::Wache bedienung([this] { ansicht_.bedienungaktiv(true); });
    // Must come before the range loop, which overwrites rundradius: the file is to hold the radius
    // typed in, not a step of the range.
    saveparams(ordner_, p_);
    saveecken(m_, ordner_);
    const int32_t anzahl0 = m_.eckenanzahl;
    int16_t fehler = 0;
    if (!bereichklein && !bereichgross) {
        rundeeinmal(fehler);
    } else {
        // Restores the typed radius when the block ends, by break or exception as well, since the
        // loop below writes each step's radius into p_.
        const auto radius = quenzel::setzefuer(p_.rundradius, p_.rundradius);
        const double r0 = p_.rundradius;
        double radien[hoechstradien];
        const int n = bereichsradien(r0, bereichklein, radien, hoechstradien);
        for (int k = 0; k < n; ++k) {
            p_.rundradius = radien[k];
            ansicht_.label7(schrittbeschriftung(radien[k], k, bereichklein), true, true);
            ansicht_.ereignisse();
            rundeeinmal(fehler);
            if (fehler == 1)
                break;
            // Each further radius works on the corners as the file holds them after the step
            // before. After a break this load is skipped, but the one behind the loop still takes
            // place.
            loadecken(m_, ordner_);
        }
    }
    editormodel::konturanalyse(m_);
    ansicht_.paint();
    ansicht_.bedienungaktiv(true);
    z_.markeranzeige = 2;
    loadecken(m_, ordner_);
    zeigecken();
    // With 12 corners before and 9 after loading, this gives "Gerundet:3 Ecken".
    const int32_t gerundet = anzahl0 - m_.eckenanzahl;
    ansicht_.label13("Gerundet:" + workfile::formatNumber(gerundet) + (gerundet == 1 ? " Ecke" : " Ecken"));
    ansicht_.label7("", false, false);
    if (fehler == 0)
        ansicht_.undoaktiv(true);
    // Counts only corners still selected: of 9 remaining with 2 selected, the label reports 2, as
    // the other 7 were not chosen for rounding.
    int32_t uebrig = 0;
    for (int32_t k = 0; k < m_.eckenanzahl; ++k)
        if (m_.eckenliste[static_cast<std::size_t>(k)].wahl == 1)
            ++uebrig;
    if (uebrig > 0)
        ansicht_.label14("Nicht gerundete Ecken:" + workfile::formatNumber(uebrig), true);
}

void Rundungspanel::undo() {
    ansicht_.label13("");
    ansicht_.label14("", false);
    // Goes back to the state noted in abrundenklick, so a whole range is undone in one go and not
    // radius by radius.
    editormodel::holestand(m_);
    ansicht_.paint();
    ansicht_.getmima();
    loadecken(m_, ordner_);
    zeigecken();
    ansicht_.undoaktiv(false);
}

void Rundungspanel::exit() {
    // Covers the whole list, including entries beyond eckenanzahl, so no old selection mark
    // survives in the unused part.
    for (editormodel::Eckpunkt& e : m_.eckenliste)
        e.wahl = 0;
    ansicht_.panelzeigen(false);
    z_.rundpanel = 0;
    resetwahl(m_, z_);
    ansicht_.resetanzeige();
    ansicht_.paint();
    ansicht_.entsperren();
    saveparams(ordner_, p_);
    ansicht_.redoaus();
    ansicht_.label7("", false, false);
    ansicht_.label13("Auswahl: Alles");
}

// There is no catch radius: a click far from every corner still toggles the nearest one.
void Rundungspanel::wahlecke(double x, double y) {
    const int32_t k = naechste(m_, x, y);
    if (k >= 0) {
        int16_t& w = m_.eckenliste[static_cast<std::size_t>(k)].wahl;
        w = static_cast<int16_t>(w ^ 1);
    }
    zeigecken();
}

void Rundungspanel::wahlkontur(double x, double y, int16_t kontur) {
    const int32_t n = naechste(m_, x, y);
    // The corner nearest to the click decides the new state for the whole contour. If it was
    // selected, all matching corners are deselected, whatever their own state, so a mixed
    // selection becomes uniform.
    const int16_t neu = n >= 0 ? static_cast<int16_t>(m_.eckenliste[static_cast<std::size_t>(n)].wahl ^ 1) : 0;
    const editormodel::Elementtabelle& t = m_.tabelle;
    // The element sucheende finds at each corner, through a grid of the ends.
    Endensuche suche(t);
    for (int32_t k = 0; k < m_.eckenanzahl; ++k) {
        editormodel::Eckpunkt& e = m_.eckenliste[static_cast<std::size_t>(k)];
        // One reference covers both kinds of element: below bogenref it is a line index, from
        // there on an arc index shifted by bogenref. A negative result, or an element of another
        // contour, leaves the corner as it is.
        const int32_t ref = suche.erstes(e.x, e.y, -1, -1);
        if (ref >= 0 && ref < editormodel::bogenref && t.linien[static_cast<std::size_t>(ref)].kontur == kontur)
            e.wahl = neu;
        else if (ref >= editormodel::bogenref &&
                 t.boegen[static_cast<std::size_t>(ref - editormodel::bogenref)].kontur == kontur)
            e.wahl = neu;
    }
    zeigecken();
}

void Rundungspanel::zeigecken() {
    // ersatz2 takes plain pointers, so it gets copies of the window and the corner, and the model
    // cannot be changed by drawing.
    editormodel::Sichtfenster s = m_.sichtfenster;
    for (int32_t k = 0; k < m_.eckenanzahl; ++k) {
        const editormodel::Eckpunkt& e = m_.eckenliste[static_cast<std::size_t>(k)];
        double wx = e.x, wy = e.y, px = -1, py = -1;
        ersatz2(&px, &py, &wx, &wy, &s.xmin, &s.xmax, &s.ymin, &s.ymax);
        // The start value of -1 lies outside the picture, so a corner without a computed position
        // gets no marker; the borders 0, 640 and 480 still count as inside.
        if (px >= 0 && px <= bildbreite && py >= 0 && py <= bildhoehe)
            ansicht_.marker(px, py, e.wahl == 1 ? gruen : rot);
    }
}

// Resets only labels and the undo button; drawing and corner list are not touched here.
void Rundungspanel::fehlgeschlagen() {
    ansicht_.label13("");
    ansicht_.label14("", false);
    ansicht_.undoaktiv(false);
}

void Rundungspanel::ladeecken() { loadecken(m_, ordner_); }

} // namespace rounding
