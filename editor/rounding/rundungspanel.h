// The rounding panel's behaviour: opening with every corner found and selected, selection of single
// corners, contours or all, rounding with one radius or a range of radii, the result, Undo and Exit.
// The panel window and the main window are reached through Panelansicht; this part has no Qt.
#pragma once

#include "abrunden.h"
#include "befehlszustand.h"
#include "bibliotheksrundung.h"
#include "eckensuche.h"
#include "elementtabelle.h"
#include "roundingparams.h"

#include <cstdint>
#include <string>

namespace rounding {

inline constexpr const char* keineecken = "Keine Ecken gefunden !";
inline constexpr const char* radiusfehler = "Abrundungsradius 0.02 bis 3";
inline constexpr const char* eckenaufforderung = "Auswahl (Ecke/Kontur) durch Mausklick auf Ecke";

// What the panel asks of its window and of the main window.
class Panelansicht : public Suchanzeige {
  public:
    // Panel controls.
    virtual void label13(const std::string& text) = 0;
    virtual void label14(const std::string& text, bool sichtbar) = 0;  // Label15 goes with it
    virtual void text1(const std::string& text) = 0;
    virtual void undoaktiv(bool aktiv) = 0;
    // The controls a rounding disables (drawing box, panel, selection buttons, Text1, Abrunden, Exit).
    virtual void bedienungaktiv(bool aktiv) = 0;
    virtual void panelzeigen(bool sichtbar) = 0;
    // Main window.
    virtual void meldung(const std::string& text, const std::string& titel, quenzel::Symbol symbol) = 0;
    virtual void label7(const std::string& text, bool sichtbar, bool grau) = 0;
    virtual void ereignisse() {}      // pending window events
    virtual void paint() {}           // whole drawing anew
    virtual void getmima() {}         // size boxes
    virtual void zaehler(const std::string& /*linien*/, const std::string& /*boegen*/) {}
    virtual void sperren() {}
    virtual void entsperren() {}
    virtual void redoaus() {}
    virtual void resetanzeige() {}    // the labels of the interaction reset (prompt, check display)
    // A filled marker square of +-3 picture units around (px, py); farbe 2 green, 4 red.
    virtual void marker(double /*px*/, double /*py*/, int /*farbe*/) {}
};

class Rundungspanel : private Rundungsanzeige {
  public:
    Rundungspanel(editormodel::Modell& m, editorwindow::Befehlszustand& z, Rundungsparameter& p,
                  std::string programmordner, Panelansicht& ansicht);

    // "Ecken abrunden": false when no corner was found (message, panel closed).
    bool oeffnen();
    void ecke();
    void kontur();
    void alles();
    // "Abrunden" with the text of the radius box and the two range options.
    void abrundenklick(const std::string& radiustext, bool bereichklein, bool bereichgross);
    void undo();
    void exit();
    // Clicks in the drawing box while a selection mode is armed (344, 345).
    void wahlecke(double x, double y);
    void wahlkontur(double x, double y, int16_t kontur);
    void zeigecken();

    // The radii a range option tries, from r0 by repeated addition.
    static int bereichsradien(double r0, bool bereichklein, double* radien, int slots);
    static std::string schrittbeschriftung(double r, int k, bool bereichklein);

  private:
    void fehlgeschlagen() override;
    void neuzeichnen() override { ansicht_.paint(); }
    void groessenanzeige() override { ansicht_.getmima(); }
    void ladeecken() override;
    void zeigeecken() override { zeigecken(); }
    void zaehler(const std::string& l, const std::string& b) override { ansicht_.zaehler(l, b); }
    void rundeeinmal(int16_t& fehler);
    // The rounding of one press of "Abrunden", with the panel's controls disabled meanwhile.
    void runde(bool bereichklein, bool bereichgross);

    editormodel::Modell& m_;
    editorwindow::Befehlszustand& z_;
    Rundungsparameter& p_;
    std::string ordner_;
    Panelansicht& ansicht_;
    Rundungsstand stand_;
};

} // namespace rounding
