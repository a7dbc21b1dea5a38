// Printing: the drawing on a PDF page at 1:1 in millimetres and fitted to the page, measured on the
// page rendered by poppler.
#include "druck.h"

#include "elementtabelle.h"
#include "form100.h"
#include "frage.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace editormodel;

namespace {

// Resolution of the rendered page: 10 pixels per millimetre.
constexpr int renderdpi = 254;
constexpr double pixelprommm = renderdpi / 25.4;

struct Rahmen {
    int links = 0, oben = 0, rechts = -1, unten = -1;
    int breite() const { return rechts - links + 1; }
    int hoehe() const { return unten - oben + 1; }
};

// Box of the dark pixels of the page.
Rahmen dunkles(const QImage &seite) {
    Rahmen r{seite.width(), seite.height(), -1, -1};
    for (int y = 0; y < seite.height(); ++y)
        for (int x = 0; x < seite.width(); ++x)
            if (qGray(seite.pixel(x, y)) < 128) {
                r.links = std::min(r.links, x);
                r.rechts = std::max(r.rechts, x);
                r.oben = std::min(r.oben, y);
                r.unten = std::max(r.unten, y);
            }
    return r;
}

class Druck : public ::testing::Test {
  protected:
    // A 100 x 50 rectangle with a circle of radius 10 in it.
    void SetUp() override {
        t = std::make_unique<Elementtabelle>();
        rechteck(20, 30, 120, 80);
        Bogen b;
        b.mx = 70, b.my = 55, b.radius = 10, b.startwinkel = 0, b.endwinkel = 0;
        ASSERT_TRUE(haengebogen(*t, b));
    }

    // Prints into a PDF of one A4 page with 10 mm margins and renders it; returns the page.
    // The four sides of the rectangle from (x0, y0) to (x1, y1) into the table.
    void rechteck(double x0, double y0, double x1, double y1) {
        const double ecken[5][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
        for (int i = 0; i < 4; ++i) {
            Linie l;
            l.x1 = ecken[i][0], l.y1 = ecken[i][1], l.x2 = ecken[i + 1][0], l.y2 = ecken[i + 1][1];
            ASSERT_TRUE(haengelinie(*t, l));
        }
    }

    // `wiebeimbefehl`: through the print command's own step after the dialog, with its questions.
    QImage druckeundlies(editorwindow::Druckmassstab massstab, bool wiebeimbefehl = false) {
        const QString pdf = ordner.filePath(QStringLiteral("druck.pdf"));
        {
            QPdfWriter schreiber(pdf);
            schreiber.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
            schreiber.setResolution(1200);
            if (wiebeimbefehl)
                editorwindow::drucke(nullptr, schreiber, *t, massstab);
            else
                EXPECT_TRUE(editorwindow::druckezeichnung(schreiber, *t, massstab));
        }
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_TRUE(info.waitForFinished(30000));
        const QString ausgabe = QString::fromUtf8(info.readAllStandardOutput());
        EXPECT_TRUE(ausgabe.contains(QStringLiteral("Pages:           1"))) << ausgabe.toStdString();
        EXPECT_TRUE(ausgabe.contains(QStringLiteral("(A4)"))) << ausgabe.toStdString();
        QProcess render;
        render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(renderdpi),
                                                  QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                                  ordner.filePath(QStringLiteral("seite"))});
        EXPECT_TRUE(render.waitForFinished(60000));
        return QImage(ordner.filePath(QStringLiteral("seite.png")));
    }

    QTemporaryDir ordner;
    std::unique_ptr<Elementtabelle> t;
};

TEST_F(Druck, OneToOneHasTheDrawingsSizeInMillimetresCentredOnThePage) {
    const QImage seite = druckeundlies(editorwindow::Druckmassstab::einszueins);
    ASSERT_FALSE(seite.isNull());
    const Rahmen r = dunkles(seite);
    // 100 x 50 mm plus the line width of 0.25 mm (2.5 pixels), within a pixel or two of rendering.
    EXPECT_NEAR(r.breite(), 100 * pixelprommm + 2.5, 3);
    EXPECT_NEAR(r.hoehe(), 50 * pixelprommm + 2.5, 3);
    EXPECT_NEAR((r.links + r.rechts) / 2.0, seite.width() / 2.0, 3);
    EXPECT_NEAR((r.oben + r.unten) / 2.0, seite.height() / 2.0, 3);
    // The circle in the middle: its top lies 10 mm above the middle of the rectangle.
    const int mitte = (r.links + r.rechts) / 2;
    const int kreisoben = static_cast<int>((r.oben + r.unten) / 2.0 - 10 * pixelprommm);
    bool getroffen = false;
    for (int dy = -3; dy <= 3; ++dy)
        getroffen = getroffen || qGray(seite.pixel(mitte, kreisoben + dy)) < 128;
    EXPECT_TRUE(getroffen);
}

TEST_F(Druck, FittedFillsThePrintableWidth) {
    const QImage seite = druckeundlies(editorwindow::Druckmassstab::seitefuellend);
    ASSERT_FALSE(seite.isNull());
    const Rahmen r = dunkles(seite);
    // A4 is 210 mm wide; 10 mm margins leave 190 mm, which the 2:1 rectangle fills across.
    EXPECT_NEAR(r.breite(), 190 * pixelprommm + 2.5, 4);
    EXPECT_NEAR(r.hoehe(), 95 * pixelprommm + 2.5, 4);
}

TEST_F(Druck, OneToOneOfADrawingLargerThanThePageIsToldAndFittedOnRequest) {
    // A rectangle 636 x 50 mm: at 1:1 only a part of it would reach an A4 page.
    t = std::make_unique<Elementtabelle>();
    rechteck(0, 0, 636, 50);
    struct Fall {
        QString antwort;
        double breite, hoehe; // of the printed rectangle in millimetres; 0: not measured
    };
    for (const Fall &fall : {Fall{QStringLiteral("J"), 190, 190 * 50.0 / 636}, Fall{QStringLiteral("N"), 0, 0}}) {
        QStringList fragen;
        QTimer::singleShot(0, [&] {
            auto *box = dynamic_cast<platform::form100 *>(QApplication::activeModalWidget());
            if (!box)
                return;
            fragen << platform::frage().fragetext;
            (fall.antwort == QStringLiteral("J") ? box->Command1 : box->Command3)->click();
        });
        const QImage seite = druckeundlies(editorwindow::Druckmassstab::einszueins, true);
        ASSERT_EQ(fragen.size(), 1) << fall.antwort.toStdString();
        EXPECT_EQ(fragen[0], QStringLiteral("Die Zeichnung (636 x 50 mm) passt im Maßstab 1:1 nicht auf die Seite "
                                            "(190 x 277 mm): nur ein Teil würde gedruckt. An die Seite anpassen ?"));
        EXPECT_EQ(platform::frage().fragetitel, QStringLiteral("Drucken"));
        ASSERT_FALSE(seite.isNull());
        if (fall.breite > 0) {
            const Rahmen r = dunkles(seite);
            EXPECT_NEAR(r.breite(), fall.breite * pixelprommm + 2.5, 4);
            EXPECT_NEAR(r.hoehe(), fall.hoehe * pixelprommm + 2.5, 4);
        }
    }
    // A drawing that fits is printed at 1:1 without a question.
    SetUp();
    EXPECT_TRUE(editorwindow::passtaufseite(QPdfWriter(ordner.filePath(QStringLiteral("x.pdf"))), *t));
}

TEST_F(Druck, EmptyDrawingPrintsNothing) {
    Elementtabelle leer;
    QPdfWriter schreiber(ordner.filePath(QStringLiteral("leer.pdf")));
    EXPECT_FALSE(editorwindow::druckezeichnung(schreiber, leer, editorwindow::Druckmassstab::einszueins));
}

} // namespace
