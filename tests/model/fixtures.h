// Small drawings, a recording fake of the main window and a temporary folder for the model tests.
#pragma once

#include "elementtabelle.h"
#include "ringe.h"

#include <filesystem>
#include <string>
#include <vector>

namespace modelltest {

using namespace editormodel;

// Appends, failing the test when the table refuses.
void haenge(Elementtabelle& t, const Linie& l);
void haenge(Elementtabelle& t, const Bogen& b);

// Square of four lines, counter-clockwise from its lower left corner.
void quadrat(Elementtabelle& t, double x, double y, double seite, int16_t objekt = 1);
// Full circle of two half arcs.
void kreis(Elementtabelle& t, double mx, double my, double r, int16_t objekt = 1);

// Records what the model asks of the main window.
class Protokoll : public EditorUi {
  public:
    std::vector<std::string> ereignisse;

    void zeigeStatus(const std::string& text) override { ereignisse.push_back("status:" + text); }
    void verbergeStatus() override { ereignisse.push_back("verbergen"); }
    void meldung(const std::string& text, const std::string& titel, Symbol symbol) override;
    void zeigeWartebild(bool sichtbar) override { ereignisse.push_back(sichtbar ? "bild11:an" : "bild11:aus"); }
    void setzeUndo(bool aktiv) override { ereignisse.push_back(aktiv ? "undo:an" : "undo:aus"); }
    void setzeRedo(bool aktiv) override { ereignisse.push_back(aktiv ? "redo:an" : "redo:aus"); }
    void zeichneLinie(float x1, float y1, float x2, float y2, int32_t farbe) override;
    void loescheFensterzustand() override { ereignisse.push_back("fensterzustand"); }
    void nachUebernahme() override { ereignisse.push_back("nachuebernahme"); }

    std::vector<std::string> meldungen() const;
};

// A fresh folder under the system's temporary folder, removed again with its contents.
class Ordner {
  public:
    Ordner();
    ~Ordner();
    Ordner(const Ordner&) = delete;
    Ordner& operator=(const Ordner&) = delete;

    const std::filesystem::path& pfad() const { return pfad_; }
    // Writes the lines, each ended by CR LF.
    void schreibe(const std::string& name, const std::vector<std::string>& zeilen) const;
    std::string lies(const std::string& name) const;

  private:
    std::filesystem::path pfad_;
};

} // namespace modelltest
