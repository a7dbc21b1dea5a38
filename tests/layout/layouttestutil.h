// Helpers of the layout tests: a private program folder, fixtures copied into its work files, the
// steps of "Next" that scale the finished layout, and a reader of workrl.dat as the editor reads it.
#pragma once

#include "layoutmodel.h"

#include <filesystem>
#include <string>
#include <vector>

namespace layouttest {

// A program folder with an empty workfiles/ below the build tree's temp area; removed afterwards.
class Programmordner {
  public:
    Programmordner();
    ~Programmordner();
    Programmordner(const Programmordner&) = delete;
    Programmordner& operator=(const Programmordner&) = delete;

    const std::filesystem::path& pfad() const { return pfad_; }
    std::filesystem::path datei(const std::string& name) const { return pfad_ / "workfiles" / name; }
    void schreibe(const std::string& name, const std::string& inhalt) const;
    std::string lies(const std::string& name) const;
    // A model working in this folder, thr.dat holding "0" (no line-text option).
    layout::Layoutmodell modell() const;

  private:
    std::filesystem::path pfad_;
};

std::filesystem::path fixture(const std::string& name);
std::string liesDatei(const std::filesystem::path& datei);
std::vector<std::string> zeilen(const std::string& inhalt);

// What "Next" does between the final layout and the records: the output scale and the final scaling.
void fertigstellen(layout::Layoutmodell& m);

// The curves of the laid-out list (start, control point, end), in output units.
struct Kurve {
    double x0, y0, x1, y1, x2, y2;
};
std::vector<Kurve> kurvenDerListe(const layout::Layoutmodell& m);
// The lines that the text shape bent (start, middle point, end), in output units.
struct Gebogene {
    double ax, ay, mx, my, bx, by;
};
std::vector<Gebogene> gebogeneDerListe(const layout::Layoutmodell& m);

// workrl.dat as the editor reads it: lines and arcs (angles in degrees) per contour, objects by "n".
struct Element {
    bool bogen = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;          // line
    double cx = 0, cy = 0, r = 0, w1 = 0, w2 = 0;   // arc, degrees
    void enden(double& ax, double& ay, double& bx, double& by) const;
};
struct Kontur {
    int objekt = 0;
    std::vector<Element> elemente;
};
std::vector<Kontur> liesWorkrl(const std::filesystem::path& datei);

// Checks in millimetres (c3 is the output scale): every contour closes within 0.01 mm, consecutive
// elements meeting end to end; every arc passes the curve points it replaces within the fitting
// tolerance and stays within 0.01 mm of the curves along its whole sweep; an arc in place of a bent
// line runs through the line's middle point instead.
void pruefeGeschlossen(const std::vector<Kontur>& konturen, double c3);
void pruefeBoegen(const std::vector<Kontur>& konturen, const std::vector<Kurve>& kurven,
                  const std::vector<Gebogene>& gebogene, double c3, double kleinlaenge);

} // namespace layouttest
