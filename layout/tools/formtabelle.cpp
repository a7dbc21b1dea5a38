// Table of the twenty shape dialogs and their acceptance checks, and the vector sketches of the
// shapes.
#include "formtabelle.h"

#include "extents.h"
#include "workfile.h"

#include <cmath>
#include <functional>

namespace layout {

namespace {

constexpr double hmin = 8, hmax = 1000;     // mm, limits of h (and of H in the ratio check)
constexpr double hoehenfaktor = 1.2;        // H of the straight shape, times h
constexpr double groesstesVerhaeltnis = 6;  // largest H / h of the straight-edged shapes
constexpr double breitenanteil = 0.3;       // share of the text width that H - h may reach
constexpr double breitenzugabe = 0.1;       // mm the width check allows beyond that share

const char *const hoehe1 = "Zeichenhöhe 8 bis 1000 mm ! Wert(e) bitte ändern.";
const char *const hoehe2 = "Zeichenhöhe 8 bis 1000 mm ! Bitte ändern.";
const char *const verhaeltnis = "H, h: 8 bis 1000 mm";
const char *const breite = "h: 8 bis 1000 mm";

constexpr Formart V = Formart::verhaeltnis, B = Formart::breite;

// The row number is the formindex and also the case number in formskizze, so rows must not be
// moved; the window numbers do not follow it (row 4 is form17, row 8 is form15). Row 0 has to stay
// the height-only shape, because formuebernahme stores formindex 0 for that kind.
const std::array<Formeintrag, formanzahl> tabelle{{
    {"form12", Formart::hoehe, "", "100", "h:", "", "", hoehe1},
    {"form13", V, "130", "100", " H:", " h:", verhaeltnis, hoehe1},
    {"form14", V, "130", "100", "H:", "h:", verhaeltnis, hoehe2},
    {"form23", V, "130", "100", "H:", "h:", verhaeltnis, hoehe2},
    {"form17", B, "150", "100", "H:", "h:", breite, hoehe1},
    {"form18", B, "150", "100", "H:", "h:", breite, hoehe2},
    {"form19", B, "140", "100", "H:", "h:", breite, hoehe2},
    {"form20", B, "100", "100", "H:", "h:", breite, hoehe2},
    {"form15", V, "130", "100", "H:", "h:", verhaeltnis, hoehe2},
    {"form21", B, "150", "100", "H:", "h:", breite, hoehe2},
    {"form25", B, "150", "100", "H:", "h:", breite, hoehe2},
    {"form31", V, "130", "100", "H:", "h:", verhaeltnis, hoehe2},
    {"form30", V, "130", "100", "H:", "h:", verhaeltnis, hoehe2},
    {"form33", B, "150", "100", "H:", "h:", breite, hoehe2},
    {"form34", B, "150", "100", "H:", "h:", breite, hoehe2},
    {"form35", B, "150", "100", "H:", "h:", breite, hoehe2},
    {"form36", V, "130", "100", "H:", "h:", verhaeltnis, hoehe2},
    {"form37", V, "130", "100", "H:", "h:", verhaeltnis, hoehe2},
    {"form38", V, "130", "100", "H:", "h:", verhaeltnis, hoehe2},
    {"form39", V, "130", "100", "H:", "h:", verhaeltnis, hoehe2},
}};

// A typed field as a number by the work-file rule; a number beyond the range of a double counts as
// the infinity of its sign, so the checks refuse it like any other value out of range.
double feldzahl(const std::string &text) {
    try {
        return workfile::parseNumber(text);
    } catch (const workfile::WorkFileError &) {
        // Whatever the reason for the exception, the first character after blanks and tabs
        // decides: a minus gives minus infinity, anything else, an empty text included, plus
        // infinity. Both fail the limits 8 to 1000.
        const auto anfang = text.find_first_not_of(" \t");
        return anfang != std::string::npos && text[anfang] == '-' ? -HUGE_VAL : HUGE_VAL;
    }
}

Formpruefung abgelehnt(Symbol symbol, const char *titel, const char *text) {
    Formpruefung p;
    p.meldung = Meldung{symbol, titel, text};
    return p;
}

} // namespace

const Formeintrag &formeintrag(int16_t formindex) {
    // at throws std::out_of_range for an index outside the table; a negative one becomes a huge
    // std::size_t and is caught as well.
    return tabelle.at(static_cast<std::size_t>(formindex));
}

Formpruefung formuebernahme(Layoutmodell &m, int16_t k, const std::string &text1, const std::string &text2,
                            const std::string &textv) {
    const Formeintrag &e = formeintrag(k);
    Formpruefung ok;
    ok.angenommen = true;
    if (e.art == Formart::hoehe) {
        const double h = feldzahl(text1);
        // Written as a negated range, so that a NaN is refused too.
        if (!(h >= hmin && h <= hmax))
            return abgelehnt(Symbol::kritisch, "Exit", e.hoehenmeldung);
        m.h = h;
        // An h of 100 gives H 120. If another shape's dialog is opened next, formfelder finds this
        // H in the model and shows it.
        m.H = h * hoehenfaktor;
        m.formindex = 0;
        return ok;
    }
    const double h = feldzahl(text2), H = feldzahl(text1);
    if (e.art == Formart::verhaeltnis) {
        if (!(H <= hmax && h >= hmin && h <= hmax && H >= hmin))
            return abgelehnt(Symbol::kritisch, "Exit", e.hoehenmeldung);
        if (H <= h)
            return abgelehnt(Symbol::kritisch, "Exit", "H muß größer als h sein ! Bitte ändern.");
        // h is at least 8 here, so the division is defined. H 600 with h 100 gives exactly 6 and
        // passes; 601 is refused.
        if (!(H / h <= groesstesVerhaeltnis))
            return abgelehnt(Symbol::kritisch, "Info", "Maximales Verhältnis H/h = 6. Maße H oder h bitte ändern !");
    } else {
        // The width box shows the width at the current height; it grows with the new one.
        const double q = m.h != 0 ? h / m.h : 0;
        // For the two height refusals label4 stays empty but is flagged as written, so the dialog
        // wipes the proposal of an earlier try.
        Formpruefung p;
        p.label4gesetzt = true;
        if (!(h >= hmin && h <= hmax)) {
            p.meldung = Meldung{Symbol::kritisch, "Exit", e.hoehenmeldung};
            return p;
        }
        if (!(H > h)) {
            p.meldung = Meldung{Symbol::kritisch, "Exit", "H muß größer als h sein ! Bitte ändern."};
            return p;
        }
        // With a stored h of 100, a width box of 500 and a new h of 120, q is 1.2 and a is 0.3 *
        // 500 * 1.2 = 180, so H may reach 300.1; for 301 the proposal is 300. Without a stored h,
        // q and a are 0 and H may exceed h by 0.1 at most.
        const double a = breitenanteil * feldzahl(textv) * q;
        // Rounding to one decimal can lift the proposed H up to 0.05 above h + a; the allowance of
        // 0.1 lets it pass when it is typed in.
        if (!(a + breitenzugabe >= H - h)) {
            p.label4 = "Maximaler Wert für H:" + workfile::formatNumber(runden(h + a, 1));
            p.meldung = Meldung{Symbol::information, "Info",
                                "Bitte verkleinern Sie den Wert für H oder vergrößern Sie den Wert für h !"};
            return p;
        }
        ok.label4gesetzt = true;
    }
    // The model changes only after the checks, and m.h must not be written earlier because q is
    // computed from the old value.
    m.h = h;
    m.H = H;
    m.formindex = k;
    return ok;
}

bool hoeheZurBreite(Layoutmodell &m, double breite) {
    if (m.formindex < 0 || m.formindex >= formanzahl || formeintrag(m.formindex).art != Formart::breite ||
        !std::isfinite(breite))
        return false;
    // breite is already the present width, so it is not scaled by a ratio of heights as in the
    // dialog's check.
    const double a = breitenanteil * breite;
    if (a + breitenzugabe >= m.H - m.h)
        return false;
    const double groesstes = runden(m.h + a, 1);
    // With h 100, H 150 and breite 120, a is 36 and H becomes 136. With breite 0 the rounded value
    // is h itself, which leaves no difference between the two, so H becomes 100.1.
    m.H = groesstes > m.h ? groesstes : m.h + breitenzugabe;
    return true;
}

std::pair<std::string, std::string> formfelder(const Layoutmodell &m, int16_t k) {
    const Formeintrag &e = formeintrag(k);
    if (e.art == Formart::hoehe)
        return {m.h != 0 ? workfile::formatNumber(m.h) : e.anfangh, ""};
    return {m.H != 0 ? workfile::formatNumber(m.H) : e.anfangH, m.h != 0 ? workfile::formatNumber(m.h) : e.anfangh};
}

// ---------------------------------------------------------------------------------------------
// Sketches

namespace {

constexpr double hs = 0.42;  // band height h in the sketch
constexpr double Hs = 0.86;  // shape height H in the sketch
constexpr int stuetzen = 48; // steps along each edge
constexpr double zweipi = 6.283185307179586;

// |2x - 1|: 1 at the ends, 0 in the middle.
double spitz(double x) { return std::fabs(2 * x - 1); }
// (2x - 1)^2: 1 at the ends, 0 in the middle.
double rund(double x) { return (2 * x - 1) * (2 * x - 1); }

// Both edges are sampled at the same 49 places, ends included. The functions are used during the
// call and not kept, so formskizze may pass lambdas that capture its locals by reference.
Skizze band(const std::function<double(double)> &unten, const std::function<double(double)> &oben,
            std::vector<Masspfeil> pfeile, double bezug = -1) {
    Skizze s;
    for (int i = 0; i <= stuetzen; ++i) {
        const double x = static_cast<double>(i) / stuetzen;
        s.unten.push_back({x, unten(x)});
        s.oben.push_back({x, oben(x)});
    }
    s.pfeile = std::move(pfeile);
    s.bezugslinie = bezug;
    return s;
}

} // namespace

Skizze formskizze(int16_t k) {
    // d is the difference of H and h in the sketch, 0.44, and b half of it, 0.22. Where the two
    // edges move against each other, each takes b, so that together they make up d.
    const double d = Hs - hs, b = d / 2;
    auto null = [](double) { return 0.0; };
    switch (k) {
    case 0:
        return band(null, [](double) { return hs; }, {{0, 0, hs, "h", -1}});
    case 1:
        return band(null, [&](double x) { return hs + d * x; }, {{0, 0, hs, "h", -1}, {1, 0, Hs, "H", 1}});
    case 2:
        return band(null, [&](double x) { return Hs - d * x; }, {{0, 0, Hs, "H", -1}, {1, 0, hs, "h", 1}});
    case 3:
        return band(null, [&](double x) { return hs + d * spitz(x); }, {{0, 0, Hs, "H", -1}, {0.5, 0, hs, "h", 0}});
    // Both edges bend alike, so the band keeps the thickness h: 0.44 to 0.86 at the ends, 0 to
    // 0.42 in the middle. The H arrow stands in the middle and runs past the band up to the
    // reference line, level with the top of the ends.
    case 4:
        return band([&](double x) { return d * rund(x); }, [&](double x) { return d * rund(x) + hs; },
                    {{0, d, Hs, "h", -1}, {0.5, 0, Hs, "H", 0}}, Hs);
    case 5:
        return band([&](double x) { return b * rund(x); }, [&](double x) { return Hs - b * rund(x); },
                    {{0, b, Hs - b, "h", -1}, {0.5, 0, Hs, "H", 0}});
    // The sine moves the lower edge between 0 and 0.44. The top reaches 0.86 at x = 0.25 and the
    // bottom 0 at x = 0.75, which together make up H; at x = 0 the band lies at 0.22 to 0.64.
    case 6:
        return band([&](double x) { return b + b * std::sin(zweipi * x); },
                    [&](double x) { return b + b * std::sin(zweipi * x) + hs; }, {{0, b, b + hs, "h", -1}, {1, 0, Hs, "H", 1}});
    case 7:
        return band([&](double x) { return b - b * std::sin(zweipi * x); },
                    [&](double x) { return b - b * std::sin(zweipi * x) + hs; }, {{0, b, b + hs, "h", -1}, {1, 0, Hs, "H", 1}});
    case 8:
        return band(null, [&](double x) { return hs + d * (1 - spitz(x)); }, {{0, 0, hs, "h", -1}, {0.5, 0, Hs, "H", 0}});
    case 9:
        return band([&](double x) { return d * (1 - rund(x)); }, [&](double x) { return d * (1 - rund(x)) + hs; },
                    {{0, 0, hs, "h", -1}, {0.5, 0, Hs, "H", 0}}, 0);
    case 10:
        return band([&](double x) { return b * (1 - rund(x)); }, [&](double x) { return Hs - b * (1 - rund(x)); },
                    {{0, 0, Hs, "H", -1}, {0.5, b, Hs - b, "h", 0}});
    case 11:
        return band([&](double x) { return b * x; }, [&](double x) { return Hs - b * x; },
                    {{0, 0, Hs, "H", -1}, {1, b, Hs - b, "h", 1}});
    case 12:
        return band([&](double x) { return b * (1 - x); }, [&](double x) { return Hs - b * (1 - x); },
                    {{0, b, Hs - b, "h", -1}, {1, 0, Hs, "H", 1}});
    case 13:
        return band(null, [&](double x) { return hs + d * (1 - rund(x)); }, {{0, 0, hs, "h", -1}, {0.5, 0, Hs, "H", 0}});
    // The upper edge is flat, so the lower one takes the whole difference d: the band is 0.42
    // thick at the ends and 0.86 in the middle.
    case 14:
        return band([&](double x) { return d * rund(x); }, [](double) { return Hs; }, {{0, d, Hs, "h", -1}, {0.5, 0, Hs, "H", 0}});
    case 15:
        return band([&](double x) { return d * (1 - rund(x)); }, [](double) { return Hs; },
                    {{0, 0, Hs, "H", -1}, {0.5, d, Hs, "h", 0}});
    case 16:
        return band([&](double x) { return b * spitz(x); }, [&](double x) { return Hs - b * spitz(x); },
                    {{0, b, Hs - b, "h", -1}, {0.5, 0, Hs, "H", 0}});
    case 17:
        return band([&](double x) { return b * (1 - spitz(x)); }, [&](double x) { return Hs - b * (1 - spitz(x)); },
                    {{0, 0, Hs, "H", -1}, {0.5, b, Hs - b, "h", 0}});
    case 18:
        return band([&](double x) { return d * spitz(x); }, [&](double x) { return d * spitz(x) + hs; },
                    {{0, d, Hs, "h", -1}, {1, 0, Hs, "H", 1}}, 0);
    case 19:
        return band([&](double x) { return d * (1 - spitz(x)); }, [&](double x) { return d * (1 - spitz(x)) + hs; },
                    {{0, 0, hs, "h", -1}, {0.5, 0, Hs, "H", 0}});
    default:
        return {};
    }
}

} // namespace layout
