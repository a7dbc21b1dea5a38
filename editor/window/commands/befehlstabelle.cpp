// The menu entries that arm the mouse commands: one row per entry with its mode, sub-code, checks and
// prompt; the arming itself; the other entries of the same menus; the helpers the families share.
#include "befehlsteile.h"
#include "befehle.h"

#include "elementtabelle.h"
#include "frage.h"
#include "messagebox.h"
#include "objektablage.h"
#include "pause.h"
#include "picturebox.h"
#include "undo.h"
#include "workfile.h"

#include <QAction>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <functional>

namespace editorwindow::befehle {

namespace {

// Font of the prompt line: steps and smallest size, points.
constexpr double schriftschritt = 0.5;
constexpr double kleinsteschrift = 6;

// Checks before arming: E element check with message, S silent element check, O object check.
enum class Pruefung { keine, E, S, O, EO, SO };

// One menu entry and what it arms. Several rows share a mode and differ only in befehlsart, as the
// seven rows with mode 138 do, so code that handles a click must look at both. A befehlsart of -1
// is also the value a reset leaves behind.
struct Armierung {
    const char *name; // control of the menu entry
    int32_t befehlsmodus;
    int16_t befehlsart;
    Pruefung pruefung;
    const char *prompt;
};

// clang-format off
const Armierung armierungen[] = {
    {"delt", 13, -1, Pruefung::E,
     "Kontur löschen: Kontur wählen   >>> Klick: Linke Maustaste <<<                       Abbruch   >>> Klick: Rechte Maustaste <<<"},
    {"delobj", 142, -1, Pruefung::E,
     "Objekt löschen: Objekt wählen   >>> Klick: Linke Maustaste <<<                       Abbruch   >>> Klick: Rechte Maustaste <<<"},
    {"obcut", 143, 1, Pruefung::E,
     "Objekt ausschneiden: Objekt wählen   >>> Klick: Linke Maustaste <<<                       Abbruch   >>> Klick: Rechte Maustaste <<<"},
    {"ocopy", 143, 0, Pruefung::E,
     "Objekt kopieren: Objekt wählen   >>> Klick: Linke Maustaste <<<                       Abbruch   >>> Klick: Rechte Maustaste <<<"},
    {"rot", 140, 0, Pruefung::E,
     "Drehen: Objekt wählen    >>> Klick: Linke Maustaste <<<                       Abbruch   >>> Klick: Rechte Maustaste <<<"},
    {"join", 138, 0, Pruefung::EO,
     "Verschmelzen: 1.Objekt wählen   >>> Klick: Linke Maustaste <<<                     Abbruch   >>> Klick: Rechte Maustaste <<<"},
    {"subob", 138, 99, Pruefung::EO,
     "Objekt subtrahieren: 1.Objekt wählen    >>> Klick: Linke Maustaste <<<                     Abbruch   >>> Klick: Rechte Maustaste <<<"},
    {"flpbv", 141, -1, Pruefung::E,
     "Vertikal spiegeln: Objekt wählen    >>> Klick: Linke Maustaste <<<                 Abbruch   >>> Klick: Rechte Maustaste <<<"},
    {"fliph", 139, -1, Pruefung::E,
     "Horizontal spiegeln: Objekt wählen   >>> Klick: Linke Maustaste <<<              Abbruch   >>> Klick: Rechte Maustaste <<<"},
    {"enlarge", 14, 1, Pruefung::E,
     "Objektmaße ändern: Objekt wählen   >>> Klick: Linke Maustaste <<<                    Abbruch   >>> Klick: Rechte Maustaste <<<"},
    {"elementrep", 44, -1, Pruefung::E,
     "Element ersetzen: Zu löschendes Element wählen     >>> Klick: Linke Maustaste <<<                       Abbruch   >>> Klick: Rechte Maustaste <<<"},
    {"trennel", 49, -1, Pruefung::E,
     "Element trennen: Schnittpunkt wählen   >>> Klick: Linke Maustaste <<<                       Abbruch   >>> Klick: Rechte Maustaste <<<"},
    {"bogtoline", 45, -1, Pruefung::E,
     "Bogen zu Linie: Bogen wählen    >>> Klick: Linke Maustaste <<<                       Abbruch   >>> Klick: Rechte Maustaste <<<"},
    {"lefta", 138, 1, Pruefung::SO,
     "Links ausrichten: Bewegliches Objekt wählen    >>> Klick: Linke Maustaste <<<       Abbruch   >>> Klick: Rechte Maustaste <<<"},
    {"mittiga", 138, 3, Pruefung::O,
     "Mittig ausrichten: Bewegliches Objekt wählen >>> Klick: Linke Maustaste <<<          Abbruch >>> Klick: Rechte Maustaste <<<"},
    {"rechts", 138, 2, Pruefung::O,
     "Rechts ausrichten: Bewegliches Objekt wählen     >>> Klick: Linke Maustaste <<<                       Abbruch   >>> Klick: Rechte Maustaste <<<"},
    {"auflinie", 138, 30, Pruefung::O,
     "Ausrichten auf eine Linie: Bewegliches Objekt wählen >>> Klick: Linke Maustaste <<<          Abbruch >>> Klick: Rechte Maustaste <<<"},
    {"mouesd", 131, 0, Pruefung::keine,
     "Verschieben: Objekt wählen     >>> Klick: Linke Maustaste <<<                       Abbruch   >>> Klick: Rechte Maustaste <<<"},
    {"verti", 131, 1, Pruefung::keine,
     "Verschieben: Objekt wählen     >>> Klick: Linke Maustaste <<<                       Abbruch   >>> Klick: Rechte Maustaste <<<"},
    {"hori", 131, 2, Pruefung::keine,
     "Verschieben: Objekt wählen    >>> Klick: Linke Maustaste <<<                       Abbruch   >>> Klick: Rechte Maustaste <<<"},
    {"vertic", 134, 1, Pruefung::SO,
     "Objekt platzieren - Vertikal: Feststehendes Objekt wählen  >>> Klick: Linke Maustaste <<<         Abbruch   >>> Klick: Rechte Maustaste <<<"},
    {"horiz", 134, 2, Pruefung::SO,
     "Objekt platzieren - Horizontal: Feststehendes Objekt wählen >>> Klick: Linke Maustaste <<<            Abbruch >>> Klick: Rechte Maustaste <<<"},
    {"idista", 140, 1, Pruefung::S,
     "Objekt platzieren: Objekt wählen     >>> Klick: Linke Maustaste <<<                       Abbruch   >>> Klick: Rechte Maustaste <<<"},
    {"distance", 134, 0, Pruefung::S,
     "Distanz messen: 1.Punkt wählen   >>> Klick: Linke Maustaste <<<                    Abbruch   >>> Klick: Rechte Maustaste <<<"},
    {"odimens", 14, 0, Pruefung::S,
     "Objektmaße: Objekt wählen   >>> Klick: Linke Maustaste <<<                    Abbruch   >>> Klick: Rechte Maustaste <<<"},
};
// clang-format on

const Armierung *finde(const QString &name) {
    // Compares exactly, including case, and the first match wins, so a second row with the same
    // name would never be reached.
    for (const Armierung &a : armierungen)
        if (name == QLatin1String(a.name))
            return &a;
    return nullptr;
}

// A single line or a single arc is enough. `melden` separates the entries that explain a refusal
// from those that simply do nothing on an empty drawing.
bool elementepruefen(Form16 &f, bool melden) {
    const editormodel::Elementtabelle &t = f.modell().tabelle;
    if (t.linienanzahl != 0 || t.boegenanzahl != 0)
        return true;
    if (melden)
        platform::meldung(platform::MessageIcon::information, QStringLiteral("Exit"),
                          QStringLiteral("Keine Grafikelemente vorhanden !"));
    return false;
}

// The count comes from the text of the box obi, not from the element table, so this check is only
// as current as that box.
bool objektepruefen(Form16 &f) {
    if (objektanzeige(f) >= 2)
        return true;
    platform::meldung(platform::MessageIcon::information, QStringLiteral("Info"),
                      QStringLiteral("Zwei Objekte erforderlich !"));
    return false;
}

bool pruefe(Form16 &f, Pruefung p) {
    switch (p) {
    case Pruefung::keine:
        return true;
    case Pruefung::E:
        return elementepruefen(f, true);
    case Pruefung::S:
        return elementepruefen(f, false);
    case Pruefung::O:
        return objektepruefen(f);
    case Pruefung::EO:
        // The element check runs first and cuts off the second, so an empty drawing brings one
        // message instead of two.
        return elementepruefen(f, true) && objektepruefen(f);
    case Pruefung::SO:
        // On an empty drawing this combination stays silent altogether; the message about two
        // objects appears only if there are elements.
        return elementepruefen(f, false) && objektepruefen(f);
    }
    return false;
}

// The element commands start at the replace command's first pick and show the element ends.
bool elementbefehl(int32_t m) {
    return m == modus::ersetzen || m == modus::trennen || m == modus::bogenlinie;
}

} // namespace

// True means that the name is known, not that the command is armed: a failed check also answers
// true. The checks come before anything is changed, so a refused entry leaves the previous command
// and its prompt in place.
bool armiere(Form16 &f, const QString &name) {
    const Armierung *a = finde(name);
    if (!a)
        return false;
    if (!pruefe(f, a->pruefung))
        return true;
    Befehlszustand &z = f.zustand;
    // Without this a 1 left from an earlier replace would count as a pick already made, and the
    // redraw would show the old wahlelement1 in grey.
    if (elementbefehl(a->befehlsmodus))
        z.ersetzschritt = 0;
    f.resetwahl();
    // Mode and sub-code have to follow the reset, which puts the armed command back to none and
    // would wipe them.
    z.befehlsmodus = a->befehlsmodus;
    z.befehlsart = a->befehlsart;
    if (a->befehlsmodus == modus::masse)
        z.klickschritt = 0;
    prompt(f, QString::fromUtf8(a->prompt));
    // paint adds the end-point boxes for exactly these modes, so they become visible only with a
    // redraw. The other commands change nothing in the picture when armed.
    if (elementbefehl(a->befehlsmodus))
        f.paint(0);
    return true;
}

QString armierprompt(const QString &name) {
    const Armierung *a = finde(name);
    return a ? QString::fromUtf8(a->prompt) : QString();
}

void verdrahte(Form16 &f) {
    // A name without an action in the window is passed over silently. The form is the context
    // object of the connection, so Qt drops the connection together with the form and the captured
    // reference is not used after that.
    const auto verbinde = [&f](const QString &name, std::function<void()> handler) {
        if (QAction *a = f.aktion(name))
            QObject::connect(a, &QAction::triggered, &f, [handler] { handler(); });
    };
    for (const Armierung &a : armierungen) {
        const QString name = QString::fromUtf8(a.name);
        // The name is captured by value because the local string ends with each turn of the loop,
        // long before the menu entry is used. The answer of armiere is not needed here.
        verbinde(name, [&f, name] { armiere(f, name); });
    }
    verbinde(QStringLiteral("new"), [&f] { new_Click(f); });
    verbinde(QStringLiteral("oinput"), [&f] { oinput_Click(f); });
    verbinde(QStringLiteral("undos"), [&f] { undos_Click(f); });
    verbinde(QStringLiteral("vorwaets"), [&f] { vorwaets_Click(f); });
}

void new_Click(Form16 &f) {
    f.breaks();
    // The question object is shared: title and text must be set before fragejn, and the answer is
    // read from the same object afterwards. Any answer other than "J" leaves the drawing as it is.
    platform::Frage &frage = platform::frage();
    frage.fragetitel = QStringLiteral("Neu");
    frage.fragetext = QStringLiteral("Alles löschen ?");
    platform::fragejn(&f);
    if (frage.antwort != QStringLiteral("J"))
        return;
    editormodel::undoreset(f.modell());
    editormodel::loescheall(f.modell());
    f.paint(0);
    groessenanzeige(f);
    f.zeigeanzahl();
    // Handlers of pending events can run inside this call, so it stands last, when the model and
    // the displays already agree on the empty drawing.
    QCoreApplication::processEvents();
}

void oinput_Click(Form16 &f) {
    // Saved before the paste, so that Undo leads back to the drawing without the pasted object.
    editormodel::undosave(f.modell());
    f.resetwahl();
    f.Label7->hide();
    constexpr int16_t ablageeinfuegen = 1;
    // repaint draws the label at once. A mere update would wait for the event loop, which does not
    // run while the paste is at work.
    const auto zeige = [&f](const std::string &text) {
        f.Label7->setText(QString::fromStdString(text));
        f.Label7->show();
        f.Label7->repaint();
    };
    // A paste the table cannot take changes nothing.
    if (!editorops::kopiereobj(f.modell(), f.ablage, ablageeinfuegen, 0, zeige))
        f.meldung("Zu viele Elemente !", "Info", editormodel::Symbol::information);
    // Also reached after a refused paste: the progress text has to go in either case, and
    // refreshing the displays does no harm to an unchanged drawing.
    f.Label7->hide();
    f.Picture9_Click();
    groessenanzeige(f);
    f.zeigeanzahl();
}

// --- shared helpers ---------------------------------------------------------------------------------

void prompt(Form16 &f, const QString &text) {
    // The default palette removes any colour an earlier text set on the label, such as a greyed
    // one.
    f.Label7->setPalette(QPalette());
    // The prompts carry their abort hint far to the right: the font shrinks until it fits the line.
    QFont schrift = f.font();
    // Every prompt starts again from the form's font, so a long text does not leave the next one
    // small. From 9 points the size goes 8.5, 8 and so on down to 6 at the least; a text still too
    // wide there keeps that size. A font given in pixels reports a size of -1 and is not shrunk at
    // all.
    while (QFontMetricsF(schrift).horizontalAdvance(text) > f.Label7->width() &&
           schrift.pointSizeF() - schriftschritt >= kleinsteschrift)
        schrift.setPointSizeF(schrift.pointSizeF() - schriftschritt);
    f.Label7->setFont(schrift);
    f.Label7->setText(text);
    f.Label7->show();
}

// Called for what getmima does to the size boxes; the two values it hands back are dropped.
void groessenanzeige(Form16 &f) {
    double breite = 0, hoehe = 0;
    f.getmima(breite, hoehe);
}

// The closing steps for commands that changed the drawing: picture, sizes and counts are brought
// up to date together, so none of them shows the old state.
void gemeinsamesende(Form16 &f) {
    f.paint(0);
    groessenanzeige(f);
    f.zeigeanzahl();
}

// An empty or unreadable box counts as 0 objects, which makes objektepruefen refuse. The cast cuts
// off decimals.
int objektanzeige(Form16 &f) {
    try {
        return static_cast<int>(workfile::parseNumber(f.obi->text().toStdString()));
    } catch (const workfile::WorkFileError &) {
        return 0;
    }
}

void pause(double sekunden) {
    platform::pausieren(sekunden);
}

} // namespace editorwindow::befehle
