// Turns the help texts (HTML, UTF-8) into the PDF documents that the editor's help menu opens:
//   hilfedokumente <folder of the texts> <program folder>
// Each <name>.html becomes <program folder>/<name>.pdf, an A4 document. Runs at build time on the
// offscreen platform.
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

namespace {

// The documents of the help menu.
const char *const dokumente[] = {"info", "menu0", "main", "menu1", "menu2"};
// Margins of the pages in millimetres.
constexpr double rand = 20;
// Resolution of the PDF pages, dots per inch.
constexpr int aufloesung = 300;

bool schreibe(const QString &quelle, const QString &ziel) {
    QFile text(quelle);
    if (!text.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "hilfedokumente: %s cannot be read\n", qPrintable(quelle));
        return false;
    }
    QTextDocument dokument;
    dokument.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    dokument.setHtml(QString::fromUtf8(text.readAll()));
    QPdfWriter pdf(ziel);
    pdf.setResolution(aufloesung);
    pdf.setCreator(QStringLiteral("QUENZEL"));
    pdf.setTitle(dokument.metaInformation(QTextDocument::DocumentTitle));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(rand, rand, rand, rand), QPageLayout::Millimeter));
    dokument.print(&pdf);
    return QFile::exists(ziel);
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: hilfedokumente <folder of the texts> <program folder>\n");
        return 2;
    }
    const QString quellen = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    const QString ziele = QString::fromLocal8Bit(argv[2]) + QLatin1Char('/');
    for (const char *name : dokumente)
        if (!schreibe(quellen + QLatin1String(name) + QStringLiteral(".html"),
                      ziele + QLatin1String(name) + QStringLiteral(".pdf")))
            return 1;
    return 0;
}
