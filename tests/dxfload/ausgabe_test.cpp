// DXF writing: files of both versions pass ezdxf's audit, and a drawing written and read back by the
// loader comes back element by element.
#include "dxfdatei.h"
#include "dxfhilfe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace {

namespace fs = std::filesystem;
using namespace dxftest;

dxfload::Ergebnis zeichnung() {
    dxfload::Ergebnis e;
    e.linien = {{0, 0, 100, 0}, {100, 0, 100, 37.125}, {-12.3456789012345, 1e-7, 3.14159265358979, 2.71828182845905}};
    e.boegen = {{50, 37.125, 50, 0, 180}, {1, 2, 0.25, 300, 45}, {-7, 8.5, 3, 0, 360}, {10, 10, 1, 90, 90.5}};
    return e;
}

TEST(DxfAusgabe, BothVersionsPassTheAuditAndComeBackWhole) {
    for (const auto& [version, name] : {std::pair{dxfload::DxfVersion::r12, "r12"}, {dxfload::DxfVersion::r2000, "r2000"}}) {
        const fs::path ordner = neuerordner(std::string("ausgabe_") + name);
        const fs::path datei = ordner / "zeichnung mit blank.dxf";
        const dxfload::Ergebnis e = zeichnung();
        std::string meldung;
        ASSERT_TRUE(dxfload::schreibedxf(datei, e.linien, e.boegen, version, meldung)) << meldung;

        const std::string befehl = std::string("'") + PYTHON + "' '" + PRUEFSKRIPT + "' '" + datei.string() + "' > '" +
                                   (ordner / "audit.txt").string() + "' 2>&1";
        EXPECT_EQ(std::system(befehl.c_str()), 0) << name << ":\n" << liesdatei(ordner / "audit.txt");

        const std::string text = liesdatei(datei);
        EXPECT_NE(text.find(version == dxfload::DxfVersion::r12 ? "AC1009" : "AC1015"), std::string::npos) << name;
        EXPECT_NE(text.find("$INSUNITS\n 70\n4\n"), std::string::npos) << name;

        const dxfload::Lesergebnis gelesen = dxfload::liesdxf(datei);
        ASSERT_TRUE(gelesen.gelesen) << gelesen.meldung;
        const dxfload::Ergebnis zurueck = dxfload::setzeum(gelesen.inhalt);
        EXPECT_TRUE(zurueck.uebersprungen.empty()) << name;
        EXPECT_EQ(vergleiche(zurueck, e, 1e-9), "") << name;
        // Centre, radius and angles themselves, in the order written.
        ASSERT_EQ(zurueck.boegen.size(), e.boegen.size());
        for (std::size_t i = 0; i < e.boegen.size(); ++i) {
            EXPECT_NEAR(zurueck.boegen[i].start, e.boegen[i].start, 1e-9) << name << " arc " << i;
            EXPECT_NEAR(zurueck.boegen[i].ende, e.boegen[i].ende, 1e-9) << name << " arc " << i;
        }
    }
}

TEST(DxfAusgabe, AnUnwritableFileGivesAMessage) {
    std::string meldung;
    EXPECT_FALSE(dxfload::schreibedxf("/nonexistent-folder/x.dxf", {}, {}, dxfload::DxfVersion::r2000, meldung));
    EXPECT_EQ(meldung, "Datei kann nicht geschrieben werden: /nonexistent-folder/x.dxf !");
}

TEST(DxfAusgabe, NumbersTooLargeForTheFileAreRefusedNotWritten) {
    const fs::path ordner = neuerordner("ausgabe_gross");
    const fs::path datei = ordner / "gross.dxf";
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<std::vector<dxfload::Strecke>, std::vector<dxfload::Kreisbogen>>> faelle = {
        {{{0, 0, 1e300, 1}}, {}},
        {{{-1e250, 0, 1, 1}}, {}},
        {{}, {{0, 0, 1e240, 0, 90}}},
        {{}, {{inf, 0, 1, 0, 90}}},
    };
    for (const auto& [linien, boegen] : faelle) {
        for (const auto v : {dxfload::DxfVersion::r12, dxfload::DxfVersion::r2000}) {
            std::string meldung;
            EXPECT_FALSE(dxfload::schreibedxf(datei, linien, boegen, v, meldung));
            EXPECT_EQ(meldung, "Koordinaten zu groß für eine DXF-Datei: " + datei.string() + " !");
            EXPECT_FALSE(fs::exists(datei));
        }
    }
    std::string meldung;
    EXPECT_TRUE(dxfload::schreibedxf(datei, {{0, 0, 1e150, 1}}, {}, dxfload::DxfVersion::r2000, meldung)) << meldung;
}

} // namespace
