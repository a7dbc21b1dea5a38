// The adapter to the DXF library (dxflib): the one file that sees its types.
//
// Reading: the library reports each entity after it has seen the group that starts the next one, and
// it reports only the kinds it knows. So the kinds are also taken from the raw groups (0 = entity
// type, 2 = section or block name, 67 = paper space): every entity of the ENTITIES and BLOCKS sections
// that is not one of the converted kinds is recorded by name, also those the library passes over.
#include "dxfdatei.h"

#include "workfile.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <fstream>
#include <memory>
#include <set>

namespace dxfload {

namespace {

// The first bytes of a binary DXF.
constexpr std::string_view binaerkennung = "AutoCAD Binary DXF";
// Polyline flags: closed, 3D polyline, 3D polygon mesh, polyface mesh.
constexpr int polygeschlossen = 1;
constexpr int poly3d = 8;
constexpr int polynetz = 16;
constexpr int polyflaechen = 64;
// Colour "by layer" of an entity.
constexpr int farbevonlayer = 256;
// $INSUNITS value for millimetres.
constexpr int einheitmm = 4;
// Entities of the model space set aside for at once at most.
constexpr long hoechstvorrat = 1L << 18;

const std::set<std::string, std::less<>> umgesetzt = {"LINE", "ARC", "CIRCLE", "LWPOLYLINE", "POLYLINE", "INSERT"};
// Groups that hold entities together or end sections, and attribute templates of block definitions
// (not drawn in a reference).
const std::set<std::string, std::less<>> aufbau = {"VERTEX", "SEQEND", "BLOCK", "ENDBLK", "SECTION",
                                                   "ENDSEC", "EOF", "ATTDEF"};

std::string_view ohneleer(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Counts by which the library sets up its lists before it reads the items (vertices of a LWPOLYLINE,
// knots, control and fit points of a SPLINE, vertices of a LEADER): entity type and group code.
struct Listenanzahl {
    std::string_view art;
    int code;
};
constexpr std::array<Listenanzahl, 5> listenanzahlen = {{
    {"LWPOLYLINE", 90}, {"SPLINE", 72}, {"SPLINE", 73}, {"SPLINE", 74}, {"LEADER", 76}}};
// The group code is one of the list counts' codes (most groups are not).
constexpr bool listencode(int code) { return code == 90 || (code >= 72 && code <= 76); }

// Checks the group structure of the whole text: code lines are whole numbers, every code has its
// value line, and the file ends with the EOF group. No list count may exceed the number of groups of
// the file (every item needs one at least): the library would set up a list of that size and fill it.
// "" when it is sound, else the message.
// `gruppen0` counts the groups of code 0.
std::string pruefegruppen(const std::string& text, long& gruppen0) {
    const char* const schluss = text.data() + text.size();
    // The line from p without blanks around it; p moves to the next line, or becomes nullptr when
    // the text ends without a line end.
    const auto naechstezeile = [schluss](const char*& p) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(schluss - p)));
        const std::string_view zeile(p, static_cast<std::size_t>((nl ? nl : schluss) - p));
        p = nl ? nl + 1 : nullptr;
        return ohneleer(zeile);
    };
    const char* p = text.data();
    long zeile = 0;
    long gruppen = 0;
    bool endeda = false;
    std::string_view art;
    // The largest list count and its line.
    long long groesste = 0;
    long groessteszeile = 0;
    while (p && p < schluss && !endeda) {
        const std::string_view code = naechstezeile(p);
        ++zeile;
        if (!p) {
            if (code.empty())
                break;
            return "Beschädigte DXF-Datei: Zeile " + std::to_string(zeile) + " ohne Wert !";
        }
        int wert = 0;
        const auto r = std::from_chars(code.data(), code.data() + code.size(), wert);
        if (code.empty() || r.ec != std::errc() || r.ptr != code.data() + code.size() || wert < 0)
            return "Beschädigte DXF-Datei: Zeile " + std::to_string(zeile) + " ist kein Gruppencode !";
        const std::string_view w = naechstezeile(p);
        ++zeile;
        ++gruppen;
        if (wert == 0) {
            art = w;
            ++gruppen0;
            endeda = w == "EOF";
        } else if (listencode(wert)) {
            for (const Listenanzahl& l : listenanzahlen) {
                long long n = 0;
                if (wert == l.code && art == l.art &&
                    std::from_chars(w.data(), w.data() + w.size(), n).ec == std::errc() && n > groesste) {
                    groesste = n;
                    groessteszeile = zeile;
                }
            }
        }
    }
    if (!endeda)
        return "Unvollständige DXF-Datei (kein EOF) !";
    if (groesste > gruppen)
        return "Beschädigte DXF-Datei: Zeile " + std::to_string(groessteszeile) + " nennt zu viele Punkte !";
    return {};
}

// The whole stream into text in large blocks; `groesse` (the file's size, 0 when unknown) is a hint.
void liesganz(std::ifstream& ein, std::size_t groesse, std::string& text) {
    text.resize(groesse);
    ein.read(text.data(), static_cast<std::streamsize>(groesse));
    std::size_t gelesen = static_cast<std::size_t>(ein.gcount());
    // A file that grew since its size was taken is read to its end.
    constexpr std::size_t block = 1 << 16;
    while (ein.good()) {
        text.resize(gelesen + block);
        ein.read(text.data() + gelesen, static_cast<std::streamsize>(block));
        gelesen += static_cast<std::size_t>(ein.gcount());
    }
    text.resize(gelesen);
}

Extrusion extrusionvon(const DL_CreationInterface& ci) {
    const DL_Extrusion* e = const_cast<DL_CreationInterface&>(ci).getExtrusion();
    if (!e || !e->getDirection())
        return {};
    const double* d = e->getDirection();
    return {d[0], d[1], d[2]};
}

class Sammler : public DL_CreationAdapter {
  public:
    explicit Sammler(DxfInhalt& inhalt) : inhalt_(inhalt), ziel_(&inhalt.modellbereich) {}

    bool endegesehen() const { return eof_; }

    // The raw groups: kinds of entities, section and block names, the paper-space flag.
    void processCodeValuePair(unsigned int code, const std::string& wert) override {
        if (code == 0) {
            schliesseroh();
            roh_ = std::string(ohneleer(wert));
            rohpapier_ = false;
            rohblock_ = blockname_;
            if (roh_ == "ENDSEC")
                bereich_.clear();
            if (roh_ == "EOF")
                eof_ = true;
        } else if (code == 2) {
            if (roh_ == "SECTION")
                bereich_ = std::string(ohneleer(wert));
            else if (roh_ == "BLOCK")
                blockname_ = rohblock_ = wert;
        } else if (code == 67) {
            rohpapier_ = ohneleer(wert) == "1";
        }
    }

    void addBlock(const DL_BlockData& d) override {
        DxfBlock& b = inhalt_.bloecke[d.name];
        b.basis = {d.bpx, d.bpy};
        ziel_ = &b.elemente;
        polyziel_ = nullptr;
    }

    void endBlock() override {
        ziel_ = &inhalt_.modellbereich;
        polyziel_ = nullptr;
    }

    void addLine(const DL_LineData& d) override {
        if (nimm())
            ziel_->push_back(DxfLinie{{d.x1, d.y1}, {d.x2, d.y2}});
    }

    void addArc(const DL_ArcData& d) override {
        if (nimm())
            ziel_->push_back(DxfBogen{{d.cx, d.cy}, d.radius, d.angle1, d.angle2, false, extrusionvon(*this)});
    }

    void addCircle(const DL_CircleData& d) override {
        if (nimm())
            ziel_->push_back(DxfBogen{{d.cx, d.cy}, d.radius, 0, 360, true, extrusionvon(*this)});
    }

    void addPolyline(const DL_PolylineData& d) override {
        polyziel_ = nullptr;
        if (!nimm())
            return;
        if (d.flags & (polynetz | polyflaechen)) {
            ziel_->push_back(DxfUebersprungen{"POLYLINE (Netz)"});
            return;
        }
        DxfPolylinie p;
        p.geschlossen = (d.flags & polygeschlossen) != 0;
        p.raum3d = (d.flags & poly3d) != 0;
        p.extrusion = extrusionvon(*this);
        ziel_->push_back(std::move(p));
        polyziel_ = ziel_;
        polyindex_ = ziel_->size() - 1;
    }

    void addVertex(const DL_VertexData& d) override {
        if (polyziel_)
            std::get<DxfPolylinie>((*polyziel_)[polyindex_]).scheitel.push_back({{d.x, d.y}, d.bulge});
    }

    void addInsert(const DL_InsertData& d) override {
        polyziel_ = nullptr;
        if (!nimm())
            return;
        DxfEinfuegung e;
        e.block = d.name;
        e.ort = {d.ipx, d.ipy};
        e.sx = d.sx;
        e.sy = d.sy;
        e.winkel = d.angle;
        e.spalten = d.cols;
        e.zeilen = d.rows;
        e.spaltenabstand = d.colSp;
        e.zeilenabstand = d.rowSp;
        e.extrusion = extrusionvon(*this);
        ziel_->push_back(std::move(e));
    }

    // After the last group: the entity still open is recorded.
    void abschluss() { schliesseroh(); }

  private:
    DxfInhalt& inhalt_;
    std::vector<DxfElement>* ziel_;
    // The polyline whose vertices follow: its list and its place in it.
    std::vector<DxfElement>* polyziel_ = nullptr;
    std::size_t polyindex_ = 0;
    std::string bereich_, blockname_, roh_, rohblock_;
    bool rohpapier_ = false;
    bool eof_ = false;

    bool nimm() {
        // A new entity ends the vertex list of the previous polyline.
        polyziel_ = nullptr;
        return !getAttributes().isInPaperSpace();
    }

    void schliesseroh() {
        if (roh_.empty() || rohpapier_ || umgesetzt.contains(roh_) || aufbau.contains(roh_))
            return;
        if (bereich_ == "ENTITIES")
            inhalt_.modellbereich.push_back(DxfUebersprungen{roh_});
        else if (bereich_ == "BLOCKS" && !rohblock_.empty())
            inhalt_.bloecke[rohblock_].elemente.push_back(DxfUebersprungen{roh_});
        roh_.clear();
    }
};

} // namespace

Lesergebnis liesdxf(const std::filesystem::path& datei) {
    Lesergebnis r;
    // Only a plain file is opened: a pipe or a device would keep the loader (and the editor waiting for
    // it) from ever ending, a folder gives nothing to read.
    std::error_code ec;
    const std::filesystem::file_status art = std::filesystem::status(datei, ec);
    if (std::filesystem::exists(art) && !std::filesystem::is_regular_file(art)) {
        r.meldung = "Keine DXF-Datei: " + datei.string() + " !";
        return r;
    }
    std::ifstream ein(datei, std::ios::binary);
    if (!ein) {
        r.meldung = "DXF-Datei nicht gefunden: " + datei.string() + " !";
        return r;
    }
    std::string text;
    try {
        const std::uintmax_t groesse = std::filesystem::file_size(datei, ec);
        liesganz(ein, ec ? 0 : static_cast<std::size_t>(groesse), text);
    } catch (const std::exception&) {
        // A read error of the file itself, or no memory for it.
        ein.setstate(std::ios::badbit);
    }
    if (ein.bad()) {
        r.meldung = "DXF-Datei kann nicht gelesen werden !";
        return r;
    }
    if (text.empty()) {
        r.meldung = "Die DXF-Datei ist leer !";
        return r;
    }
    if (text.compare(0, binaerkennung.size(), binaerkennung) == 0) {
        r.meldung = "Binäre DXF-Datei: bitte als Text-DXF (ASCII) speichern !";
        return r;
    }
    long eintraege = 0;
    r.meldung = pruefegruppen(text, eintraege);
    if (!r.meldung.empty())
        return r;
    try {
        // Room for every entity of the file (at most one per group of code 0), up to a bound.
        r.inhalt.modellbereich.reserve(static_cast<std::size_t>(std::min(eintraege, hoechstvorrat)));
        Sammler sammler(r.inhalt);
        DL_Dxf dxf;
        // The reading from a file (not from a stream) is the one that reports the raw groups.
        std::string().swap(text);
        if (!dxf.in(datei.string(), &sammler)) {
            r.inhalt = {};
            r.meldung = "DXF-Datei kann nicht gelesen werden !";
            return r;
        }
        sammler.abschluss();
    } catch (const std::bad_alloc&) {
        r.inhalt = {};
        r.meldung = "DXF-Datei zu groß oder beschädigt !";
        return r;
    } catch (...) {
        r.inhalt = {};
        r.meldung = "DXF-Datei kann nicht gelesen werden !";
        return r;
    }
    r.gelesen = true;
    return r;
}

namespace {

// Largest magnitude of a number the library can write: it prints every number with 16 decimals into a
// buffer of 256 characters, so a larger one would overrun it.
constexpr double groesstezahl = 1e200;

bool schreibbar(double v) { return std::fabs(v) < groesstezahl; }

// Every number of the drawing is finite and small enough for the library's number output.
bool schreibbar(const std::vector<Strecke>& linien, const std::vector<Kreisbogen>& boegen) {
    for (const Strecke& l : linien)
        if (!schreibbar(l.x1) || !schreibbar(l.y1) || !schreibbar(l.x2) || !schreibbar(l.y2))
            return false;
    for (const Kreisbogen& b : boegen)
        if (!schreibbar(b.mx) || !schreibbar(b.my) || !schreibbar(b.radius) || !schreibbar(b.start) ||
            !schreibbar(b.ende))
            return false;
    return true;
}

// The library's writer with its output collected in memory: the file is then written in one checked,
// flushed and atomic step, so that a failed write (a full disk) never replaces the old file. The number
// and group forms are those of the library's own text writer.
class Textschreiber : public DL_WriterA {
  public:
    explicit Textschreiber(DL_Codes::version v) : DL_WriterA("/dev/null", v) {}

    // The whole file. The library writes the objects of the OBJECTS section without their owners;
    // each gets its owner here (group 330 after its handle): the dictionary that lists it, 0 for the
    // root dictionary, the section's first object.
    std::string text() const {
        std::map<std::string, std::string, std::less<>> eigentuemer;
        const auto [anfang, ende] = objektbereich();
        std::string handle;
        bool verzeichnis = false;
        for (std::size_t i = anfang; i < ende; ++i) {
            const Gruppe& g = gruppen_[i];
            if (g.code == 0)
                verzeichnis = g.wert == "DICTIONARY" || g.wert == "ACDBDICTIONARYWDFLT";
            else if (g.code == 5)
                handle = g.wert;
            else if (g.code == 350 && verzeichnis)
                eigentuemer.emplace(g.wert, handle);
        }
        std::string t;
        bool erstes = true;
        for (std::size_t i = 0; i < gruppen_.size(); ++i) {
            const Gruppe& g = gruppen_[i];
            schreibe(t, g.code, g.wert);
            if (i <= anfang || i >= ende || g.code != 5)
                continue;
            const auto e = eigentuemer.find(g.wert);
            if (erstes || e != eigentuemer.end())
                schreibe(t, 330, erstes ? std::string("0") : e->second);
            erstes = false;
        }
        return t;
    }

    void dxfReal(int gc, double value) const override {
        std::array<char, 512> buf{};
        const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, 16);
        std::string_view zahl(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
        // Trailing zeros go, one decimal stays.
        const std::size_t punkt = zahl.find('.');
        if (punkt != std::string_view::npos) {
            std::size_t ende = zahl.size();
            while (ende > punkt + 2 && zahl[ende - 1] == '0')
                --ende;
            zahl = zahl.substr(0, ende);
        }
        gruppe(gc, std::string(zahl));
    }
    void dxfInt(int gc, int value) const override { gruppe(gc, std::to_string(value)); }
    void dxfHex(int gc, int value) const override {
        std::array<char, 16> buf{};
        const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), static_cast<unsigned>(value), 16);
        std::string hex(buf.data(), r.ptr);
        for (char& c : hex)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        gruppe(gc, std::move(hex));
    }
    void dxfString(int gc, const char* value) const override {
        if (value)
            gruppe(gc, value);
    }
    void dxfString(int gc, const std::string& value) const override { gruppe(gc, value); }

  private:
    struct Gruppe {
        int code;
        std::string wert;
    };
    mutable std::vector<Gruppe> gruppen_;

    void gruppe(int gc, std::string wert) const { gruppen_.push_back({gc, std::move(wert)}); }

    static void schreibe(std::string& t, int gc, const std::string& wert) {
        t += gc < 10 ? "  " : (gc < 100 ? " " : "");
        t += std::to_string(gc);
        t += '\n';
        t += wert;
        t += '\n';
    }

    // The groups of the OBJECTS section: from its name group to its ENDSEC (empty when there is none).
    std::pair<std::size_t, std::size_t> objektbereich() const {
        for (std::size_t i = 1; i < gruppen_.size(); ++i) {
            if (gruppen_[i].code != 2 || gruppen_[i].wert != "OBJECTS" || gruppen_[i - 1].wert != "SECTION")
                continue;
            for (std::size_t j = i + 1; j < gruppen_.size(); ++j)
                if (gruppen_[j].code == 0 && gruppen_[j].wert == "ENDSEC")
                    return {i, j};
        }
        return {0, 0};
    }
};

} // namespace

bool schreibedxf(const std::filesystem::path& datei, const std::vector<Strecke>& linien,
                 const std::vector<Kreisbogen>& boegen, DxfVersion version, std::string& meldung) {
    if (!schreibbar(linien, boegen)) {
        meldung = "Koordinaten zu groß für eine DXF-Datei: " + datei.string() + " !";
        return false;
    }
    const DL_Codes::version v = version == DxfVersion::r12 ? DL_Codes::AC1009 : DL_Codes::AC1015;
    Textschreiber text(v);
    {
        DL_Dxf dxf;
        // `out` sets the version the library's entity writing follows; its own file writer is not used.
        std::unique_ptr<DL_WriterA>(dxf.out("/dev/null", v));
        Textschreiber* dw = &text;
        dxf.writeHeader(*dw);
        dw->dxfString(9, "$INSUNITS");
        dw->dxfInt(70, einheitmm);
        dw->sectionEnd();

        dw->sectionTables();
        dxf.writeVPort(*dw);
        dw->tableLinetypes(3);
        dxf.writeLinetype(*dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
        dxf.writeLinetype(*dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
        dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
        dw->tableEnd();
        dw->tableLayers(1);
        dxf.writeLayer(*dw, DL_LayerData("0", 0), DL_Attributes("", 7, 0, "CONTINUOUS", 1.0));
        dw->tableEnd();
        dw->tableStyle(1);
        dxf.writeStyle(*dw, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
        dw->tableEnd();
        dxf.writeView(*dw);
        dxf.writeUcs(*dw);
        dw->tableAppid(1);
        dxf.writeAppid(*dw, "ACAD");
        dw->tableEnd();
        dxf.writeDimStyle(*dw, 2.5, 0.625, 0.625, 0.625, 2.5);
        // R12 knows no block records.
        if (version != DxfVersion::r12) {
            dxf.writeBlockRecord(*dw);
            dw->tableEnd();
        }
        dw->sectionEnd();

        dw->sectionBlocks();
        dxf.writeBlock(*dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, "*Model_Space");
        dxf.writeBlock(*dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, "*Paper_Space");
        if (version != DxfVersion::r12) {
            dxf.writeBlock(*dw, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
            dxf.writeEndBlock(*dw, "*Paper_Space0");
        }
        dw->sectionEnd();

        dw->sectionEntities();
        const DL_Attributes layer0("0", farbevonlayer, -1, "BYLAYER", 1.0);
        for (const Strecke& l : linien)
            dxf.writeLine(*dw, DL_LineData(l.x1, l.y1, 0.0, l.x2, l.y2, 0.0), layer0);
        for (const Kreisbogen& b : boegen) {
            const double s = faltegrad(b.start), e = faltegrad(b.ende);
            if (s == e)
                dxf.writeCircle(*dw, DL_CircleData(b.mx, b.my, 0.0, b.radius), layer0);
            else
                dxf.writeArc(*dw, DL_ArcData(b.mx, b.my, 0.0, b.radius, s, e), layer0);
        }
        dw->sectionEnd();
        if (version != DxfVersion::r12) {
            dxf.writeObjects(*dw);
            dxf.writeObjectsEnd(*dw);
        }
        dw->dxfEOF();
    }
    try {
        workfile::commitFile(datei, text.text());
    } catch (const workfile::WorkFileError&) {
        meldung = "Datei kann nicht geschrieben werden: " + datei.string() + " !";
        return false;
    }
    return true;
}

} // namespace dxfload
