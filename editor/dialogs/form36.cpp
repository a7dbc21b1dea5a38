// form36 "Anzeige: Kleine Elemente": marks every element shorter than Lmin.
#include "dialoge.h"
#include "dialoghilfe.h"

#include <QLabel>
#include <QVBoxLayout>

namespace editordialogs {

namespace {

// Lmin shown when none is set (model units).
constexpr double lminvorgabe = 0.025;

} // namespace

form36::form36(const Fensterdienste &d, double &lmin, std::function<void(double)> anzeigen)
    : QDialog(d.fenster), lmin_(lmin), anzeigen_(std::move(anzeigen)) {
    setWindowTitle(QStringLiteral("Anzeige: Kleine Elemente"));
    auto *haupt = new QVBoxLayout(this);
    haupt->addWidget(new QLabel(QStringLiteral("Elemente mit einer Länge kleiner Lmin anzeigen:"), this));
    auto *g = new QGridLayout;
    haupt->addLayout(g);
    Text2 = feld(g, 0, 0, QStringLiteral("Lmin ="), QStringLiteral("0.025"));
    Schliessen = knopf(g, 1, 0, QStringLiteral("Anzeigen"));
    Command1 = knopf(g, 1, 1, QStringLiteral("Exit"));
    // The button named Schliessen carries the text "Anzeigen" and applies the value; Command1 is
    // the way out that marks nothing.
    connect(Schliessen, &QPushButton::clicked, this, [this] { Schliessen_Click(); });
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    mittig(this, d.fenster);
    // Zero counts as not set and becomes 0.025 before the box is filled. Another value is shown as
    // it is, replacing the text given to feld above.
    if (lmin_ == 0)
        lmin_ = lminvorgabe;
    Text2->setText(zahlform(lmin_));
}

// Stores the new limit before the callback gets it, then closes. An empty callback is allowed: the
// limit is still taken over.
void form36::Schliessen_Click() {
    lmin_ = zahl(Text2);
    if (anzeigen_)
        anzeigen_(lmin_);
    accept();
}

} // namespace editordialogs
