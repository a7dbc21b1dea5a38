// Undo and Redo: one step through the undo history, the displays brought up to date, the view refitted
// when the drawing's size changed or the whole drawing moved (a merge moves it to the origin: the
// view of the one drawing would show nothing of the other), and the two menu entries switched to what
// is possible.
#include "befehlsteile.h"
#include "befehle.h"

#include "geometrie.h"
#include "undo.h"
#include "workfile.h"

#include <QAction>
#include <QLineEdit>

#include <cmath>

namespace editorwindow::befehle {

namespace {

// Changes of the drawing's size or place that refit the view, model units.
constexpr double breitenschwelle = 0.01;
constexpr double hoehenschwelle = 0.1;

struct Ecke {
    bool leer = true;
    double x = 0, y = 0;
};

// The lower left corner of the drawing's extents.
Ecke untenlinks(editormodel::Elementtabelle &t) {
    if (t.elementanzahl() == 0)
        return {};
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    editormodel::minmaxall(t, xmin, ymin, xmax, ymax, 2);
    return {false, xmin, ymin};
}

bool verschoben(const Ecke &a, const Ecke &b) {
    return !a.leer && !b.leer &&
           (std::fabs(a.x - b.x) >= breitenschwelle || std::fabs(a.y - b.y) >= hoehenschwelle);
}

double angezeigt(const QLineEdit *feld) {
    try {
        return workfile::parseNumber(feld->text().toStdString());
    } catch (const workfile::WorkFileError &) {
        return 0;
    }
}

void schalte(Form16 &f, const char *name, bool aktiv) {
    if (QAction *a = f.aktion(QString::fromLatin1(name)))
        a->setEnabled(aktiv);
}

bool aktiv(Form16 &f, const char *name) {
    QAction *a = f.aktion(QString::fromLatin1(name));
    return a && a->isEnabled();
}

enum class Richtung { zurueck, vor };

void schritt(Form16 &f, Richtung r) {
    editormodel::Modell &m = f.modell();
    const char *dieser = r == Richtung::zurueck ? "undos" : "vorwaets";
    const char *anderer = r == Richtung::zurueck ? "vorwaets" : "undos";
    if (m.undo.undoanzahl == 0) {
        schalte(f, dieser, false);
        return;
    }
    f.resetwahl();
    const Ecke altecke = untenlinks(m.tabelle);
    if (r == Richtung::zurueck)
        editormodel::undoback(m);
    else
        editormodel::undorestore(m);
    const double altbreite = angezeigt(f.Text2), althoehe = angezeigt(f.Text3);
    f.zeigeanzahl();
    double breite = 0, hoehe = 0;
    f.getmima(breite, hoehe);
    if (std::fabs(breite - altbreite) >= breitenschwelle || std::fabs(hoehe - althoehe) >= hoehenschwelle ||
        verschoben(altecke, untenlinks(m.tabelle)))
        f.Picture9_Click();
    else
        f.paint(0);
    const bool ende = r == Richtung::zurueck ? m.undo.undoposition >= m.undo.undoanzahl : m.undo.undoposition < 2;
    if (ende)
        schalte(f, dieser, false);
    if (!aktiv(f, anderer))
        schalte(f, anderer, true);
}

} // namespace

void undos_Click(Form16 &f) {
    schritt(f, Richtung::zurueck);
}

void vorwaets_Click(Form16 &f) {
    schritt(f, Richtung::vor);
}

} // namespace editorwindow::befehle
