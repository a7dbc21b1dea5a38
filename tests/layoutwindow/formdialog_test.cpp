// The shape dialogs as the shape buttons open them: fields filled from the layout, accepted values
// that change the layout, refusals that keep it, the sketches and the pictures of the shape buttons.
#include "fensterhilfe.h"

#include "extents.h"
#include "formdialog.h"
#include "formtabelle.h"
#include "screen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using fensterhilfe::Fenstertest;

class Formdialogtest : public Fenstertest {
  protected:
    // Presses shape button k of the window and lets `bedienung` work the dialog that opens; the
    // dialog must be closed by it.
    void druecke(layout::Form16 &f, int k, const std::function<void(layout::Formdialog &)> &bedienung) {
        f.formdialog = formdialoge;
        bool gesehen = false;
        // The timer is set before the click because the click returns only after the modal dialog
        // has closed. The callback runs in the dialog's event loop, while the captured locals are
        // still alive.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<layout::Formdialog *>(QApplication::activeModalWidget());
            // A failed ASSERT leaves only this lambda. `gesehen` then stays false, and the check
            // after the click reports the button as well.
            ASSERT_NE(d, nullptr);
            gesehen = true;
            bedienung(*d);
            // Cancels a dialog that `bedienung` has left open, for instance after a refusal;
            // otherwise the click below would never return.
            if (d->isVisible())
                d->Picture1->click();
        });
        f.auswahl[static_cast<std::size_t>(k)]->click();
        EXPECT_TRUE(gesehen) << "shape " << k;
    }
    // Counts pixels whose blue exceeds their red by more than 60. Black, white and grey have equal
    // channels and do not count.
    static int farbigePunkte(const QImage &b) {
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (qBlue(b.pixel(x, y)) > qRed(b.pixel(x, y)) + 60)
                    ++n;
        return n;
    }
};

// Shape 4 takes both heights from the dialog, while shape 0 asks only for h and derives H from it.
// The second part builds on the first, since its dialog has to open with the 50 accepted there.
TEST_F(Formdialogtest, AcceptedHeightsChangeTheLayout) {
    auto &f = starte();
    const double tpp = platform::twipsPerPixel();
    druecke(f, 4, [&](layout::Formdialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("form17"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Form"));
        // The expected text starts with a blank, as the number format puts one before the digits.
        EXPECT_EQ(d.Text1->text(), QStringLiteral(" 120")) << "H of the layout";
        EXPECT_EQ(d.Text2->text(), QStringLiteral(" 100"));
        EXPECT_EQ(d.Label1->text(), QStringLiteral("H:"));
        EXPECT_EQ(d.Label3->text(), QStringLiteral("h: 8 bis 1000 mm"));
        // Placed below and right of the window's corner (the window system may add its frame).
        EXPECT_NEAR(d.x(), f.x() + std::lround(11700 / tpp), 4);
        EXPECT_NEAR(d.y(), f.y() + std::lround(3200 / tpp), 4);
        d.Text2->setText(QStringLiteral("50"));
        d.Text1->setText(QStringLiteral("60"));
        d.Picture2->click();
        EXPECT_FALSE(d.isVisible());
    });
    // The click inside druecke has returned by now, so the accepted values must already be in the
    // layout.
    EXPECT_EQ(f.m.formindex, 4);
    EXPECT_EQ(f.m.h, 50);
    EXPECT_EQ(f.m.H, 60);
    EXPECT_TRUE(nachrichten.empty());
    // The bound lies above the new H of 60 and below the former h of 100, so a layout left at the
    // old height does not pass.
    EXPECT_LT(zahl(f.Texth->text()), 70) << "the layout was built anew at the new height";

    druecke(f, 0, [&](layout::Formdialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("form12"));
        EXPECT_EQ(d.Text2, nullptr);
        EXPECT_EQ(d.Text1->text(), QStringLiteral(" 50"));
        d.Text1->setText(QStringLiteral("80"));
        d.Picture2->click();
    });
    EXPECT_EQ(f.m.formindex, 0);
    EXPECT_EQ(f.m.h, 80);
    // H follows from the new h: 1.2 * 80 = 96.
    EXPECT_DOUBLE_EQ(f.m.H, 96);
}

// Tries two refusals in one dialog, first an H above its limit, then an h below 8. Neither may
// close the dialog or reach the layout.
TEST_F(Formdialogtest, RefusedHeightsKeepTheDialogOpenAndTheLayoutAsItWas) {
    auto &f = starte();
    // Read before the dialog opens, because the largest H allowed depends on the width of the
    // layout: a width of 180 would give 100 + 0.3 * 180 = 154.
    const double breite = zahl(f.Textv->text());
    druecke(f, 5, [&](layout::Formdialog &d) {
        d.Text2->setText(QStringLiteral("100"));
        d.Text1->setText(QStringLiteral("500"));
        d.Picture2->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Label4->text().toStdString(),
                  "Maximaler Wert für H:" + workfile::formatNumber(layout::runden(100 + 0.3 * breite, 1)));
        // Text1 still holds the 500 refused before, yet the complaint expected now is the one
        // about h, and the limit shown for H has to be gone.
        d.Text2->setText(QStringLiteral("5"));
        d.Picture2->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Label4->text(), QString());
        EXPECT_EQ(d.Text2->text(), QStringLiteral("5")) << "the typed texts stay";
    });
    // One message for each refusal, in this order. The dialog was still open at the end of the
    // lambda, so druecke has cancelled it.
    ASSERT_EQ(nachrichten.size(), 2u);
    EXPECT_EQ(nachrichten[0].icon, platform::MessageIcon::information);
    EXPECT_EQ(nachrichten[0].titel, "Info");
    EXPECT_EQ(nachrichten[1].icon, platform::MessageIcon::critical);
    EXPECT_EQ(nachrichten[1].text, "Zeichenhöhe 8 bis 1000 mm ! Bitte ändern.");
    // Pressing button 5 alone must not select its shape; the index stays at 0 until a dialog is
    // accepted.
    EXPECT_EQ(f.m.formindex, 0);
    EXPECT_EQ(f.m.h, 100);
    EXPECT_EQ(f.m.H, 120);
}

// Both ways out run against the same window, so anything the first one let through would also show
// in the second.
TEST_F(Formdialogtest, EscapeAndClosingCancelLikeAbbrechen) {
    struct Fall {
        const char *weg;
        std::function<void(layout::Formdialog &)> schliesse;
    };
    const std::vector<Fall> faelle = {
        {"Escape",
         [](layout::Formdialog &d) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             // sendEvent delivers the key straight to the dialog and returns when it is handled,
             // so neither keyboard focus nor a further event loop is needed.
             QApplication::sendEvent(&d, &escape);
         }},
        {"close button or Alt+F4", [](layout::Formdialog &d) { d.close(); }},
    };
    auto &f = starte();
    const std::string breite = f.Textv->text().toStdString();
    for (const Fall &fall : faelle) {
        druecke(f, 4, [&](layout::Formdialog &d) {
            EXPECT_TRUE(d.windowFlags() & Qt::WindowCloseButtonHint) << fall.weg;
            // These are the values the dialog accepts in the test above, so only the way of
            // closing can keep them out of the layout.
            d.Text2->setText(QStringLiteral("50"));
            d.Text1->setText(QStringLiteral("60"));
            fall.schliesse(d);
            EXPECT_FALSE(d.isVisible()) << fall.weg;
        });
        EXPECT_EQ(f.m.formindex, 0) << fall.weg;
        EXPECT_EQ(f.m.h, 100) << fall.weg;
        EXPECT_EQ(f.m.H, 120) << fall.weg;
        EXPECT_EQ(f.Textv->text().toStdString(), breite) << fall.weg;
        EXPECT_TRUE(nachrichten.empty()) << fall.weg;
    }
}

// Checks the pictures by pixel counts and by comparison with each other, not against stored
// images, so small differences in drawing do not matter.
TEST_F(Formdialogtest, SketchesShowTheBandWithItsMeasuresAndTheButtonsTheirShapes) {
    auto &f = starte();
    std::vector<QImage> bilder;
    for (int k = 0; k < layout::formanzahl; ++k) {
        const QImage knopf = f.auswahl[static_cast<std::size_t>(k)]->icon().pixmap(40, 22).toImage();
        EXPECT_GT(dunklePunkte(knopf), 20) << "the band's edges on button " << k;
        // Each icon is compared with all earlier ones, which covers every pair of buttons.
        for (const QImage &anderes : bilder)
            EXPECT_NE(knopf, anderes) << "button " << k << " shows its own shape";
        bilder.push_back(knopf);
        // The sketch is drawn directly, without opening a dialog, in the size the dialog is
        // expected to show below.
        const QImage skizze = layout::formbild(static_cast<int16_t>(k), 138, 80, true).toImage();
        EXPECT_EQ(skizze.size(), QSize(138, 80));
        EXPECT_GT(farbigePunkte(skizze), 30) << "dimension arrows in blue on sketch " << k;
    }
    // The lambda only looks and closes nothing; druecke cancels the dialog afterwards.
    druecke(f, 9, [](layout::Formdialog &d) {
        ASSERT_FALSE(d.auswahl->pixmap().isNull());
        EXPECT_EQ(d.auswahl->pixmap().size(), QSize(138, 80));
        EXPECT_FALSE(d.Picture2->icon().isNull());
        EXPECT_FALSE(d.Picture1->icon().isNull());
    });
}

} // namespace
