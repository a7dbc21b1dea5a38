// The large layout on a work area larger than the standard window: the drawing box grows by the
// smaller ratio, the panels only move, the window follows the enclosing frame and is centred on the
// screen; a second click restores the standard layout exactly.
#include "fenster.h"

#include "picturebox.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include <cmath>

using namespace fenstertest;

namespace {

using GrossLayout = Fenster;

int mal(int wert, double f) {
    return static_cast<int>(std::lround(wert * f));
}

TEST_F(GrossLayout, DrawingBoxGrowsPanelsMoveAndTwoClicksRestore) {
    const QRect flaeche = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(flaeche.size(), QSize(1920, 1200));
    zeige();
    const QRect bild = f->Bild1->geometry(), rahmen2 = f->Frame2->geometry(), rahmen5 = f->Frame5->geometry(),
                rahmen10 = f->Frame10->geometry(), label7 = f->Label7->geometry();
    const QSize fenster = f->size();
    const double faktor = std::min(1920 * 15 / 14910.0, 1200 * 15 / 11220.0);

    klicke(f->Picture18);
    EXPECT_EQ(f->grossfenster, 1);
    EXPECT_EQ(f->Bild1->size(), QSize(mal(bild.width(), faktor), mal(bild.height(), faktor)));
    EXPECT_EQ(f->Bild1->scaleWidth(), 639);
    EXPECT_EQ(f->Frame2->x(), mal(rahmen2.x(), faktor));
    EXPECT_EQ(f->Frame2->size(), rahmen2.size()) << "panels keep their size";
    EXPECT_EQ(f->Frame5->y(), mal(rahmen5.y(), faktor));
    EXPECT_EQ(f->Label7->y(), mal(label7.y(), faktor));
    EXPECT_EQ(f->Frame10->width(), f->Frame2->x() + f->Frame2->width() + 5);
    EXPECT_EQ(f->Frame10->height(), f->Picture12->y() + f->Picture12->height() + 13);
    // The window's own area: the menu bar and Frame10 with its top-left margin on every side.
    EXPECT_EQ(f->width(), f->Frame10->x() + f->Frame10->width() + f->Frame10->x());
    EXPECT_EQ(f->height(),
              f->menuBar()->height() + f->Frame10->y() + f->Frame10->height() + f->Frame10->x());
    EXPECT_NEAR(f->x(), (1920 - f->width()) / 2, 1) << "centred on the screen";
    EXPECT_NEAR(f->y(), (1200 - f->height()) / 2, 1);
    EXPECT_EQ(f->Picture18->x() + f->Picture18->width(), f->Frame10->x() + f->Frame10->width());
    EXPECT_EQ(f->Picture18->image(), f->bzus->image());

    klicke(f->Picture18);
    EXPECT_EQ(f->grossfenster, 0);
    EXPECT_EQ(f->Bild1->geometry(), bild);
    EXPECT_EQ(f->Frame2->geometry(), rahmen2);
    EXPECT_EQ(f->Frame5->geometry(), rahmen5);
    EXPECT_EQ(f->Frame10->geometry(), rahmen10);
    EXPECT_EQ(f->Label7->geometry(), label7);
    EXPECT_EQ(f->size(), fenster);
    EXPECT_EQ(f->Picture18->image(), f->baus->image());
}

} // namespace
