// DXF writing: files of both versions pass ezdxf's audit, and a drawing written and read back by the
// loader comes back element by element.
#include "dxfdatei.h"
#include "dxfhilfe.h"
#include "schreibgrenze.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <limits>

namespace {

namespace fs = std::filesystem;
using namespace dxftest;

// Small, but with the awkward cases: negative and 15-digit coordinates, a value of 1e-7, an arc
// through 0 (300 to 45), a full circle and an arc of half a degree.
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

        // The single quotes hold paths with blanks together, as in the file name above. Both
        // output streams go to audit.txt, which is printed when the exit status is not 0.
        const std::string befehl = std::string("'") + PYTHON + "' '" + PRUEFSKRIPT + "' '" + datei.string() + "' > '" +
                                   (ordner / "audit.txt").string() + "' 2>&1";
        EXPECT_EQ(std::system(befehl.c_str()), 0) << name << ":\n" << liesdatei(ordner / "audit.txt");

        const std::string text = liesdatei(datei);
        // AC1009 and AC1015 are the version marks of R12 and 2000 files.
        EXPECT_NE(text.find(version == dxfload::DxfVersion::r12 ? "AC1009" : "AC1015"), std::string::npos) << name;
        // $INSUNITS 4 means millimetres in DXF. The line break after the 4 belongs to the search,
        // so a longer number would not match.
        EXPECT_NE(text.find("$INSUNITS\n 70\n4\n"), std::string::npos) << name;

        const dxfload::Lesergebnis gelesen = dxfload::liesdxf(datei);
        ASSERT_TRUE(gelesen.gelesen) << gelesen.meldung;
        const dxfload::Ergebnis zurueck = dxfload::setzeum(gelesen.inhalt);
        EXPECT_TRUE(zurueck.uebersprungen.empty()) << name;
        // Ignores the order and compares arcs by their end points.
        EXPECT_EQ(vergleiche(zurueck, e, 1e-9), "") << name;
        // Centre, radius and angles themselves, in the order written.
        ASSERT_EQ(zurueck.boegen.size(), e.boegen.size());
        // 300 to 45 and -60 to 45 have the same end points, so vergleiche() accepts either; here
        // the angles themselves must match.
        for (std::size_t i = 0; i < e.boegen.size(); ++i) {
            EXPECT_NEAR(zurueck.boegen[i].start, e.boegen[i].start, 1e-9) << name << " arc " << i;
            EXPECT_NEAR(zurueck.boegen[i].ende, e.boegen[i].ende, 1e-9) << name << " arc " << i;
        }
    }
}

// The element lists are empty, so the absent folder is what makes the write fail; it is not
// created on the way.
TEST(DxfAusgabe, AnUnwritableFileGivesAMessage) {
    std::string meldung;
    EXPECT_FALSE(dxfload::schreibedxf("/nonexistent-folder/x.dxf", {}, {}, dxfload::DxfVersion::r2000, meldung));
    EXPECT_EQ(meldung, "Datei kann nicht geschrieben werden: /nonexistent-folder/x.dxf !");
}

// A drawing of several ten thousand bytes in either version.
dxfload::Ergebnis grossezeichnung() {
    // 400 lines and 400 arcs, enough for a write limit of 40000 bytes to strike before the end of
    // the file.
    dxfload::Ergebnis e;
    for (int i = 0; i < 400; ++i) {
        e.linien.push_back({i * 1.5, 0.125, i * 1.5 + 1, 7.25});
        e.boegen.push_back({i * 2.0, -3.5, 0.75, 10, 200});
    }
    return e;
}

TEST(DxfAusgabe, AWriteThatFailsAnywhereKeepsTheOldFileAndGivesAMessage) {
    const dxfload::Ergebnis e = grossezeichnung();
    const std::string alt = "alte Zeichnung\n";
    for (const auto version : {dxfload::DxfVersion::r12, dxfload::DxfVersion::r2000}) {
        // Both versions use the same name; neuerordner() empties the folder, so the count of files
        // below starts afresh.
        const fs::path ordner = neuerordner("ausgabe_voll");
        const fs::path datei = ordner / "zeichnung.dxf";
        std::string meldung;
        // The first write runs without a limit and gives the full size, from which the last limit
        // is derived.
        ASSERT_TRUE(dxfload::schreibedxf(datei, e.linien, e.boegen, version, meldung)) << meldung;
        const auto ganz = fs::file_size(datei);
        // Were the file not larger than 40000 bytes, the write under that limit could succeed and
        // the checks would mean nothing.
        ASSERT_GT(ganz, 40000u);
        // The limits stop the write at the first byte, early on, late, and one byte before the
        // end, where an error may show only on flushing or closing.
        for (const rlim_t platz : {rlim_t{0}, rlim_t{1}, rlim_t{4096}, rlim_t{4097}, rlim_t{40000}, rlim_t{ganz - 1}}) {
            // Puts the old content back for each limit, before the limit applies.
            std::ofstream(datei, std::ios::binary) << alt;
            // Starts as true, so only a false returned by the write can pass the check.
            bool geschrieben = true;
            meldung.clear();
            {
                // The guard lives for this block alone, so the checks and their output run after
                // it is gone.
                const schreibtest::Schreibgrenze grenze(platz);
                ASSERT_TRUE(grenze.wirkt());
                geschrieben = dxfload::schreibedxf(datei, e.linien, e.boegen, version, meldung);
            }
            EXPECT_FALSE(geschrieben) << platz;
            EXPECT_EQ(meldung, "Datei kann nicht geschrieben werden: " + datei.string() + " !") << platz;
            EXPECT_EQ(liesdatei(datei), alt) << platz;
            std::size_t dateien = 0;
            for ([[maybe_unused]] const auto& d : fs::directory_iterator(ordner))
                ++dateien;
            EXPECT_EQ(dateien, 2u) << platz << ": workfiles/ and the old file, no temporary file";
        }
    }
}

TEST(DxfAusgabe, AReadOnlyFolderKeepsTheOldFileAndGivesAMessage) {
    const schreibtest::Rechtepruefung rechte;
    // Permission bits do not hold back every user, root for one. Without this check the test could
    // fail for a reason that has nothing to do with the writer.
    ASSERT_TRUE(rechte.wirkt());
    const fs::path ordner = neuerordner("ausgabe_lesend");
    const fs::path datei = ordner / "zeichnung.dxf";
    std::ofstream(datei, std::ios::binary) << "alt";
    // Without write permission on the folder no file can be created or renamed in it. The old file
    // keeps its own rights, so overwriting it in place would still work.
    fs::permissions(ordner, fs::perms::owner_write, fs::perm_options::remove);
    std::string meldung;
    const dxfload::Ergebnis e = zeichnung();
    const bool geschrieben = dxfload::schreibedxf(datei, e.linien, e.boegen, dxfload::DxfVersion::r2000, meldung);
    // Given back before the checks, whatever the result, so the folder can be deleted later.
    fs::permissions(ordner, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_FALSE(geschrieben);
    EXPECT_EQ(meldung, "Datei kann nicht geschrieben werden: " + datei.string() + " !");
    EXPECT_EQ(liesdatei(datei), "alt");
}

TEST(DxfAusgabe, NumbersTooLargeForTheFileAreRefusedNotWritten) {
    const fs::path ordner = neuerordner("ausgabe_gross");
    const fs::path datei = ordner / "gross.dxf";
    const double inf = std::numeric_limits<double>::infinity();
    // One oversized value per case: a positive and a negative coordinate, a radius and an infinite
    // centre. Each position has to be checked by the writer, not just the first.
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
            // The refusal must come without leaving a file behind, not even a partial one.
            EXPECT_FALSE(fs::exists(datei));
        }
    }
    std::string meldung;
    // The counterpart: 1e150 is still accepted, so the limit lies somewhere between 1e150 and
    // 1e240.
    EXPECT_TRUE(dxfload::schreibedxf(datei, {{0, 0, 1e150, 1}}, {}, dxfload::DxfVersion::r2000, meldung)) << meldung;
}

} // namespace
