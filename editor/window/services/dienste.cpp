// The common services of the editor.
#include "dienste.h"

#include "programfolder.h"
#include "workfile.h"

#include "messagebox.h"
#include "palette.h"
#include "screen.h"

#include <QCoreApplication>
#include <QLabel>
#include <QWidget>

#include <filesystem>
#include <system_error>

namespace editorservices {

namespace {

// Steps of the progress blink.
constexpr int kBlinkBlau1 = 1000;
constexpr int kBlinkSchwarz = 2000;
constexpr int kBlinkBlau2 = 3000;
// Palette colours of the blink.
constexpr int kHellblau = 9;
constexpr int kSchwarz = 0;

// Changes a copy of the label's own palette, so its other colours stay, and draws at once instead
// of waiting for the event loop.
void faerbe(QLabel* label, int farbe) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, platform::paletteColor(farbe));
    label->setPalette(p);
    label->repaint();
}

} // namespace

void setpfad() {
    std::string p;
    programfolder::apppfad(p);
    std::error_code ec;
    // equivalent() compares the folders themselves, not their spelling. If it fails it returns
    // false, the change is tried, and `ec` then holds the result of that change.
    std::filesystem::path ziel(p);
    // Linux has no drives: changing the folder is all there is to do.
    if (!std::filesystem::equivalent(ziel, std::filesystem::current_path(ec), ec))
        std::filesystem::current_path(ziel, ec);
    if (ec)
        platform::meldung(platform::MessageIcon::critical, QStringLiteral("Error"),
                          QStringLiteral("LW - File access error !"));
}

// "C:/a" gives "C:", "abc" without a colon gives "ab:", and an empty path gives ":". Writing i + 1
// < size() avoids the unsigned underflow of size() - 1 on an empty path.
std::string laufwerk(const std::string& pfad) {
    std::string lw;
    for (std::size_t i = 0; i + 1 < pfad.size() && pfad[i] != ':'; ++i)
        lw += pfad[i];
    return lw + ":";
}

void ladetop(const QWidget* hauptfenster, const std::string& programmordner, topdat::TopDat& top) {
    if (hauptfenster && hauptfenster->isMaximized())
        return;
    topdat::read(programfolder::workfilePath(programmordner, "top.dat"), top);
}

void sicherntop(const QWidget* hauptfenster, bool grossfenster, const std::string& programmordner,
                const topdat::TopDat& top) {
    if (!hauptfenster)
        return;
    // A copy takes the new position, so the caller's `top` stays unchanged while its strings are
    // written along.
    topdat::TopDat neu = top;
    try {
        double twips = platform::twipsPerPixel();
        if (hauptfenster->isMaximized() || grossfenster) {
            // Centred: a screen 16200 twips high gives (16200 - 11220) / 2 = 2490. A screen
            // smaller than the standard size gives a negative value.
            neu.top = workfile::toLong((platform::screenHeightTwips() - kHauptfensterHoehe) / 2.0);
            neu.left = workfile::toLong((platform::screenWidthTwips() - kHauptfensterBreite) / 2.0);
        } else {
            QPoint pos = hauptfenster->pos();
            neu.top = workfile::toLong(pos.y() * twips);
            neu.left = workfile::toLong(pos.x() * twips);
        }
    } catch (const workfile::WorkFileError&) {
        // Nothing has been written at this point, so top.dat keeps its previous content.
        return;
    }
    topdat::write(programfolder::workfilePath(programmordner, "top.dat"), neu);
}

void ladethwerte(const std::string& programmordner, thwerte::ThWerte& werte) {
    thwerte::ladethwerte(programfolder::workfilePath(programmordner, "th.dat"), werte);
}

void ladeth(const std::string& programmordner, thwerte::ThWerte& werte,
            rounding::Rundungsparameter& rundung) {
    thwerte::ladeth(programfolder::workfilePath(programmordner, "th.dat"), werte);
    // The rounding settings are read even when th.dat could not be: they come from their own file
    // and have their own defaults.
    rounding::loadparams(programmordner, rundung);
}

void killtemp(const std::string& programmordner, const std::function<void()>& mausaus) {
    // The wheel hook goes first, so that it is already off when the pending events run.
    if (mausaus)
        mausaus();
    QCoreApplication::processEvents();
    std::error_code ec;
    // A file that does not exist is no error for remove(), and `ec` keeps other failures from
    // throwing.
    std::filesystem::remove(programfolder::workfilePath(programmordner, "font.dat"), ec);
    std::filesystem::remove(programfolder::workfilePath(programmordner, "orgdim.dat"), ec);
}

// The colour changes only at the three marks and holds in between: light blue from 3000 through
// the next round's 1999, black from 2000 to 2999. The counter belongs to the caller and advances
// even without a label.
void blinker(QLabel* label112, int& zaehler) {
    if (label112) {
        if (zaehler == kBlinkBlau1 || zaehler == kBlinkBlau2)
            faerbe(label112, kHellblau);
        else if (zaehler == kBlinkSchwarz)
            faerbe(label112, kSchwarz);
    }
    // The reset comes before the increment, so the call at 3000 leaves 1 and a round takes 3000
    // calls.
    if (zaehler == kBlinkBlau2)
        zaehler = 0;
    ++zaehler;
}

} // namespace editorservices
