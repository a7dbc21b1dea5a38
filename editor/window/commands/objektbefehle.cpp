// Commands that pick whole objects: mirror, delete, copy and cut, rotate and move by a distance, and
// the two-object commands merge, subtract and align.
#include "befehlsteile.h"
#include "befehle.h"

#include "dialoge.h"
#include "ausrichten.h"
#include "geometrie.h"
#include "objektloeschen.h"
#include "objektablage.h"
#include "objektwahl.h"
#include "spiegeln.h"
#include "subtraktion.h"
#include "undo.h"
#include "verschmelzen.h"
#include "zeichnungmerken.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>

namespace editorwindow::befehle {

namespace {

constexpr int16_t spiegelnobenunten = 0;
constexpr int16_t spiegelnlinksrechts = 1;
constexpr int16_t drehen = 0;
// The sub-codes overlap between modes: 0 is rotate in mode 140 and copy in mode 143, so befehlsart
// has a meaning only together with befehlsmodus.
constexpr int16_t kopieren = 0;
constexpr int16_t ausschneiden = 1;
// kopiereobj: copy into the clipboard.
constexpr int16_t ablagekopieren = 0;

// Steps of the two-object commands, as kept in klickschritt.
enum class Objektschritt : int16_t { erstesobjekt = 0, zweitesobjekt = 1 };

bool gefunden(const Klick &k) {
    return k.art != fund::nichts;
}

// Gives -1 when the pick names no existing line or arc.
int16_t gewaehlt(Form16 &f, const Klick &k) {
    return objektvon(f.modell().tabelle, k.art, k.index);
}

void spiegeln(Form16 &f, int16_t flag) {
    Befehlszustand &z = f.zustand;
    editormodel::Modell &m = f.modell();
    f.com8();
    m.eckenanzahl = 0;
    z.markeranzeige = 0;
    f.Label3->setText(QStringLiteral("Kontrolle"));
    f.Label2->hide();
    editorops::spiegeln(m, z.objekt1, flag); // takes the undo step
    f.paint(0);
    groessenanzeige(f);
}

// The undo step has to be taken before loescheobj changes the table. Mode and click step are not
// touched here.
void objektloeschen(Form16 &f) {
    editormodel::undosave(f.modell());
    loescheobj(f.modell().tabelle, f.zustand.objekt1);
    groessenanzeige(f);
    f.zeigeanzahl();
    f.paint(0);
}

// The message callback is empty, so a text passed to it is dropped. The action oinput is enabled
// afterwards, if it exists.
void kopiereobj(Form16 &f) {
    editorops::kopiereobj(f.modell(), f.ablage, ablagekopieren, f.zustand.objekt1, [](const std::string &) {});
    if (QAction *a = f.aktion(QStringLiteral("oinput")))
        a->setEnabled(true);
}

// Cutting is copying followed by deletion. The copy must come first, because loescheobj removes
// the very elements that kopiereobj takes from the table. Only cutting changes the drawing, so
// only cutting takes an undo step.
void kopierschritt(Form16 &f) {
    Befehlszustand &z = f.zustand;
    // Kept in a local because the choice is still needed after resetwahl.
    const bool schneiden = z.befehlsart == ausschneiden;
    f.paint(0); // the object highlighted
    pause(zeigepause);
    kopiereobj(f);
    if (schneiden) {
        editormodel::undosave(f.modell());
        loescheobj(f.modell().tabelle, z.objekt1);
        groessenanzeige(f);
        f.zeigeanzahl();
    }
    // Cleared before the next repaint, so the object number of this click is no longer in the
    // state when the drawing is shown again. After a cut that repaint waits until resetwahl has
    // run and the sub-code is back to 0.
    z.objekt1 = 0;
    if (!schneiden)
        f.paint(0);
    f.resetwahl();
    if (schneiden) {
        z.befehlsart = 0;
        f.paint(0);
    }
    f.Label7->hide();
}

// Sub-code 0 opens form23, any other opens form19. Both mark the object and repaint first, so the
// mark is visible behind the dialog. Only the second way arms its command again.
void drehschritt(Form16 &f) {
    Befehlszustand &z = f.zustand;
    editormodel::Modell &m = f.modell();
    if (z.befehlsart == drehen) {
        z.markobjekt = z.objekt1;
        f.paint(0);
        // Taken before the dialog runs, so the step holds the drawing as it was before any change
        // made there.
        editormodel::undosave(m);
        f.Label3->setText(QStringLiteral("Kontrolle"));
        f.Label2->hide();
        editordialogs::form23 d(f.dialogdienste(), z.objekt1);
        d.exec();
        groessenanzeige(f);
        f.resetwahl2();
        f.paint(0);
        return;
    }
    f.Label3->setText(QStringLiteral("Kontrolle"));
    f.Label2->hide();
    z.markobjekt = z.objekt1;
    f.paint(0);
    editordialogs::form19 d(f.dialogdienste(), z.objekt1);
    d.exec();
    groessenanzeige(f);
    f.resetwahl2();
    f.paint(0);
    pause(kurzpause);
    // Has to follow resetwahl2, which would otherwise act on the freshly armed command.
    armiere(f, QStringLiteral("idista"));
}

// Every sub-code other than merge and subtract gets the align prompt.
QString zweiterprompt(int16_t sub) {
    if (sub == art::verschmelzen)
        return QStringLiteral("Verschmelzen: 2.Objekt wählen    >>> Klick: Linke Maustaste <<<                     "
                              "Abbruch   >>> Klick: Rechte Maustaste <<<");
    if (sub == art::subtrahieren)
        return QStringLiteral("Objekt subtrahieren: 2.Objekt wählen   >>> Klick: Linke Maustaste <<<                "
                              "     Abbruch   >>> Klick: Rechte Maustaste <<<");
    return QStringLiteral("Ausrichten: Feststehendes Objekt wählen   >>> Klick: Linke Maustaste <<<            "
                          "Abbruch   >>> Klick: Rechte Maustaste <<<");
}

// Merge or subtract: the one undo step, then the drawing goes to the origin and the operation runs; a
// refusal takes that step back itself, so the drawing is where it was.
void boolesch(Form16 &f) {
    Befehlszustand &z = f.zustand;
    editormodel::Modell &m = f.modell();
    // Read before resetwahl2, since the choice still decides the display order and the command
    // name after the reset.
    const bool verschmelzen = z.befehlsart == art::verschmelzen;
    // Stands before nullpunkt so that one undo also brings back the position the drawing had
    // before it went to the origin.
    editormodel::undosave(m);
    editorops::nullpunkt(m);
    editorops::Objektwahl wahl{z.objekt1, z.objekt2, z.nurwahl};
    if (verschmelzen)
        editorops::verschmelzen(m, wahl);
    else
        editorops::subtraktion(m, wahl);
    // The operation works on the local wahl; its values go back into the state before resetwahl2
    // runs.
    z.objekt1 = wahl.objekt1, z.objekt2 = wahl.objekt2, z.nurwahl = wahl.nurwahl;
    f.resetwahl2();
    if (verschmelzen) {
        groessenanzeige(f);
        f.Picture9_Click();
    } else {
        f.Picture9_Click();
        groessenanzeige(f);
    }
    // Another round needs two objects. With three objects, a merge that leaves two arms the
    // command again; one that leaves a single object does not.
    if (objektanzeige(f) > 1)
        armiere(f, verschmelzen ? QStringLiteral("join") : QStringLiteral("subob"));
}

void ausrichtschritt(Form16 &f) {
    Befehlszustand &z = f.zustand;
    editorops::ausrichten(f.modell(), z.objekt1, z.objekt2, z.markobjekt, z.befehlsart);
    // Saved before resetwahl2, because the name of the command to arm again depends on it.
    const int16_t sub = z.befehlsart;
    f.resetwahl2();
    groessenanzeige(f);
    f.paint(0);
    const QString name = sub == editorops::nachlinks      ? QStringLiteral("lefta")
                         : sub == editorops::nachrechts   ? QStringLiteral("rechts")
                         : sub == editorops::mittig       ? QStringLiteral("mittiga")
                         : sub == editorops::aufeinelinie ? QStringLiteral("auflinie")
                                                          : QString();
    // A sub-code outside the four align kinds leaves the name empty, and nothing is armed.
    if (!name.isEmpty())
        armiere(f, name);
}

// Runs over two clicks, with klickschritt telling which one is due. The first click stores and
// marks an object and changes the prompt; the second stores the partner and starts the operation.
// A miss returns false and leaves klickschritt alone, so a first object already chosen stays
// chosen.
bool zweiobjektschritt(Form16 &f, const Klick &k) {
    Befehlszustand &z = f.zustand;
    if (!gefunden(k))
        return false;
    const auto schritt = static_cast<Objektschritt>(z.klickschritt);
    if (schritt == Objektschritt::erstesobjekt) {
        z.objekt1 = gewaehlt(f, k);
        z.markobjekt = z.objekt1;
        f.paint(0);
        prompt(f, zweiterprompt(z.befehlsart));
        pause(kurzpause);
        z.klickschritt = static_cast<int16_t>(Objektschritt::zweitesobjekt);
        return true;
    }
    if (schritt != Objektschritt::zweitesobjekt)
        return false;
    z.objekt2 = gewaehlt(f, k);
    // A second click on the same object is taken without effect: klickschritt stays 1, and the
    // next click overwrites objekt2.
    if (z.objekt2 == z.objekt1)
        return true; // still waiting for the second object
    f.paint(0);
    pause(kurzpause);
    // Sub-codes 0 and 99 are merge and subtract; the rest align.
    if (z.befehlsart == art::verschmelzen || z.befehlsart == art::subtrahieren)
        boolesch(f);
    else
        ausrichtschritt(f);
    return true;
}

} // namespace

bool objektschritt(Form16 &f, const Klick &k) {
    Befehlszustand &z = f.zustand;
    const int32_t m = z.befehlsmodus;
    // The commands with a single pick act only at step 0 and on a hit. Mode 138 does not use this
    // value, because its second click arrives with klickschritt 1.
    const bool erster = z.klickschritt == 0 && gefunden(k);
    if (m == modus::spiegelnob || m == modus::spiegelnlr) {
        if (!erster)
            return false;
        z.objekt1 = gewaehlt(f, k);
        spiegeln(f, m == modus::spiegelnob ? spiegelnobenunten : spiegelnlinksrechts);
        pause(kurzpause);
        armiere(f, m == modus::spiegelnob ? QStringLiteral("flpbv") : QStringLiteral("fliph"));
        return true;
    }
    if (m == modus::objektloeschen) {
        if (!erster)
            return false;
        z.objekt1 = gewaehlt(f, k);
        objektloeschen(f);
        return true;
    }
    if (m == modus::kopieren) {
        // Only sub-codes 0 and 1 are handled; any other returns false and leaves the object
        // selection as it was.
        if (!erster || (z.befehlsart != kopieren && z.befehlsart != ausschneiden))
            return false;
        z.objekt1 = gewaehlt(f, k);
        kopierschritt(f);
        return true;
    }
    if (m == modus::drehen) {
        if (!erster)
            return false;
        z.objekt1 = gewaehlt(f, k);
        drehschritt(f);
        return true;
    }
    if (m == modus::zweiobjekte)
        return zweiobjektschritt(f, k);
    return false;
}

} // namespace editorwindow::befehle

namespace editorwindow::befehle {

namespace {
constexpr int16_t objektmasse = 0;
constexpr int16_t boxgezeigt = 3; // klickschritt while the object's box is drawn
} // namespace

// Shows the box of the picked object, then opens form403 for sub-code 0 or form398 for any other.
// Measuring arms itself again, while resizing ends with mode and sub-code at 0.
bool masseschritt(Form16 &f, const Klick &k) {
    Befehlszustand &z = f.zustand;
    if (z.befehlsmodus != modus::masse || !gefunden(k))
        return false;
    const int16_t o = gewaehlt(f, k);
    Objektbox &b = z.objektbox;
    editormodel::minmaxobj(f.modell().tabelle, b.xmin, b.ymin, b.xmax, b.ymax, o);
    // The value 3 is set just for the following repaint, which needs the box filled by minmaxobj;
    // afterwards mode and step are cleared before a dialog opens.
    z.klickschritt = boxgezeigt;
    f.paint(0);
    z.befehlsmodus = 0;
    z.klickschritt = 0;
    if (z.befehlsart == objektmasse) {
        editordialogs::form403 d(f.dialogdienste(), {b.xmin, b.ymin, b.xmax, b.ymax});
        d.exec();
        f.Label7->hide();
        f.paint(0);
        pause(kurzpause);
        armiere(f, QStringLiteral("odimens"));
        return true;
    }
    z.befehlsart = o; // the object the resize dialog works on
    editordialogs::form398 d(f.dialogdienste(), o, {b.xmin, b.ymin, b.xmax, b.ymax});
    d.exec();
    f.Label7->hide();
    f.resetwahl();
    groessenanzeige(f);
    f.zeigeanzahl();
    // Lets Qt handle waiting events, such as pending repaints, before the view is changed.
    QCoreApplication::processEvents();
    f.Picture9_Click();
    pause(kurzpause);
    // befehlsart has held the object number since before the dialog; left there, object 1 would
    // read as sub-code 1.
    z.befehlsart = 0;
    return true;
}

} // namespace editorwindow::befehle
