// form25 "Steg zeichnen": width and direction of the connecting bridge, then the two-click command.
#include "dialoge.h"
#include "dialoghilfe.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace editordialogs {

namespace {

// Range of the bridge width (model units).
constexpr double stegmin = 0.15;
constexpr double stegmax = 100;

} // namespace

// Width and direction are held as references to the caller's variables, which therefore must
// outlive the dialog.
form25::form25(const Fensterdienste &d, double &verbindungsbreite, int16_t &verbindungsart,
               std::function<void()> armiere)
    : QDialog(d.fenster), d_(d), breite_(verbindungsbreite), art_(verbindungsart), armiere_(std::move(armiere)) {
    setWindowTitle(QStringLiteral("Steg zeichnen"));
    auto *haupt = new QVBoxLayout(this);
    const QString namen[3] = {QStringLiteral("Frei"), QStringLiteral("Vertikal"), QStringLiteral("Horizontal")};
    for (size_t i = 0; i < Option1.size(); ++i) {
        Option1[i] = new QRadioButton(namen[i], this);
        haupt->addWidget(Option1[i]);
    }
    // Makes sure one direction is selected even if the stored one lies outside 0 to 2; a valid
    // stored value replaces it below.
    Option1[0]->setChecked(true);
    auto *g = new QGridLayout;
    haupt->addLayout(g);
    wert1 = feld(g, 0, 0, QStringLiteral("b:"));
    Command2 = knopf(g, 1, 0, QStringLiteral("Zeichnen"));
    Abbrechen = knopf(g, 1, 1, QStringLiteral("Exit"));
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    klein(this, d_.fenster);
    // A stored width of 0 or less counts as not set yet, and 2 is proposed. The caller's variable
    // itself is untouched until "Zeichnen".
    wert1->setText(breite_ <= 0 ? QStringLiteral("2") : zahlform(breite_));
    if (art_ >= 0 && art_ <= 2)
        Option1[static_cast<size_t>(art_)]->setChecked(true);
}

void form25::Command2_Click() {
    breite_ = zahl(wert1);
    // Both limits are themselves allowed: 0.15 and 100 pass, while 0.1 and 100.5 are refused and
    // the dialog stays open.
    if (breite_ < stegmin) {
        zeige({"Wert zu klein ! Minimum 0.15", "Abbruch", quenzel::Symbol::kritisch});
        return;
    }
    if (breite_ > stegmax) {
        zeige({"Wert zu groß! Maximum 100", "Abbruch", quenzel::Symbol::kritisch});
        return;
    }
    // The button's index is the stored direction code, so the order of the names in the
    // constructor must not change.
    for (int16_t i = 0; i < 3; ++i)
        if (Option1[static_cast<size_t>(i)]->isChecked()) {
            art_ = i;
            break;
        }
    // The callback may be empty, unlike `prompt`, which is called without a test. The dialog
    // closes last, handing the mouse back to the drawing for the first point.
    if (armiere_)
        armiere_();
    d_.prompt(QStringLiteral("Verbindungssteg einzeichnen: 1.Punkt wählen  >> Klick: Linke Maustaste <<         "
                             "Abbruch >> Klick: Rechte Maustaste <<"));
    accept();
}

} // namespace editordialogs
