// Helpers of the contour-operation tests (and the benchmark): a window fake that records the calls of
// the long operations, whole-table comparison, the enclosed area of closed contours, and drawings.
#pragma once

#include "elementtabelle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace optest {

using namespace editormodel;

// Records every call of the window interface as one text.
class Fenster : public EditorUi {
  public:
    std::vector<std::string> ereignisse;

    void zeigeStatus(const std::string& text) override { ereignisse.push_back("status:" + text); }
    void verbergeStatus() override { ereignisse.push_back("status aus"); }
    void meldung(const std::string& text, const std::string& titel, Symbol symbol) override;
    void zeigeFortschritt(const std::string& text) override { ereignisse.push_back("label7:" + text); }
    void verbergeFortschritt() override { ereignisse.push_back("label7 aus"); }
    void setzeFensterAktiv(bool aktiv) override { ereignisse.push_back(aktiv ? "fenster an" : "fenster aus"); }
    void zeigeAnzahl(int32_t linien, int32_t boegen) override;

    std::vector<std::string> mit(const std::string& anfang) const;
};

// The counted part of two tables is equal, field by field, with the order lists.
::testing::AssertionResult gleichetabelle(const Elementtabelle& a, const Elementtabelle& b);

// Sum over the contours of the area each encloses (contours walked in the order list, each element
// turned to follow its predecessor). Fails the test when a contour does not close.
double flaeche(const Elementtabelle& t);

// Number of open ends (checkkontur).
int offeneenden(Modell& m);

Linie linie(double x1, double y1, double x2, double y2, int16_t objekt);
Bogen bogen(double mx, double my, double r, double a1, double a2, int16_t objekt);
void rechteck(Elementtabelle& t, double x0, double y0, double x1, double y1, int16_t objekt);

// A closed wavy ring about (cx, cy) of n elements, lines and arcs in turn.
void wellenring(Elementtabelle& t, double cx, double cy, double r, int n, int16_t objekt);

} // namespace optest
