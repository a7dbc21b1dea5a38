// Test helpers: outline records built by hand, a font made of them, and a temporary program folder.
#pragma once

#include "glyphsource.h"
#include "meldung.h"
#include "workfile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testhilfe {

struct P {
    double x, y;
};

// Makes 16.16 fixed point: 1.5 becomes 98304. Finer fractions are cut off towards zero, and the
// value must stay below 32768 to fit.
inline int32_t fixed(double v) {
    return static_cast<int32_t>(v * 65536);
}

// Builds outline records: polygon(start) opens a contour, lines/spline add records.
class Umriss {
  public:
    // Closes the previous contour first, because its length is known only now. The 0 in the header
    // holds the place of the length until schliessen fills it in.
    Umriss& polygon(P start) {
        schliessen();
        kopf_ = words.size();
        words.insert(words.end(), {0, glyphs::polygonType, fixed(start.x), fixed(start.y)});
        return *this;
    }
    Umriss& lines(const std::vector<P>& punkte) { return satz(glyphs::lineRecord, punkte); }
    Umriss& spline(const std::vector<P>& punkte) { return satz(glyphs::qsplineRecord, punkte); }
    // The last contour gets its length here; reading words without this call would leave its
    // header at 0.
    std::vector<int32_t> fertig() {
        schliessen();
        return words;
    }

    std::vector<int32_t> words;

  private:
    Umriss& satz(int32_t typ, const std::vector<P>& punkte) {
        // The upper 16 bits hold the number of points, so a record takes at most 65535. From 32768
        // points on the word is negative as int32_t, which the 50000-point tests run into.
        words.push_back(static_cast<int32_t>((punkte.size() << 16) | static_cast<uint32_t>(typ)));
        for (const P& p : punkte) {
            words.push_back(fixed(p.x));
            words.push_back(fixed(p.y));
        }
        return *this;
    }
    void schliessen() {
        // The length is in bytes and includes the header. The b of the conversion tests has 4
        // header words, one record word and 6 coordinates: 11 words, 44 bytes. SIZE_MAX stands for
        // no open contour and fails this comparison, so closing twice does no harm.
        if (kopf_ < words.size())
            words[kopf_] = static_cast<int32_t>((words.size() - kopf_) * 4);
        kopf_ = SIZE_MAX;
    }
    std::size_t kopf_ = SIZE_MAX;
};

// A font whose characters are given by hand; every other code gives the missing glyph.
class Testschrift : public glyphs::GlyphFont {
  public:
    std::map<uint8_t, glyphs::GlyphOutline> zeichen;
    glyphs::GlyphOutline fehlt;
    int32_t hoehe = 300;

    glyphs::GlyphOutline outline(uint8_t code) override {
        const auto it = zeichen.find(code);
        return it == zeichen.end() ? fehlt : it->second;
    }
    int32_t textHeight() const override { return hoehe; }
};

// Collects the messages a procedure shows.
struct Meldungen {
    std::vector<textinput::Meldung> liste;
    textinput::Melder melder() {
        // The function keeps a pointer to this object, which therefore has to outlive it and must
        // not be moved.
        return [this](const textinput::Meldung& m) { liste.push_back(m); };
    }
};

// A program folder with its work folder under the system's temporary folder, removed afterwards.
class Programmordner : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test processes running side by side apart. Names of parameterized
        // tests contain slashes, which would turn into subfolders, hence the replacement below.
        std::string name = "vel1_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        ordner = std::filesystem::temp_directory_path() / name;
        // An aborted run with the same process id may have left files behind.
        std::filesystem::remove_all(ordner);
        std::filesystem::create_directories(ordner / "workfiles");
        programmordner = ordner.string() + "/";
    }
    void TearDown() override { std::filesystem::remove_all(ordner); }

    std::filesystem::path datei(const std::string& name) const { return ordner / "workfiles" / name; }
    std::vector<std::string> zeilen(const std::string& name) const {
        return workfile::readAllLines(datei(name));
    }
    std::string inhalt(const std::string& name) const {
        // Binary mode leaves CR LF as it is for byte-exact comparison. A file that does not exist
        // reads as an empty string.
        std::ifstream in(datei(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void lege(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the tested code reads them. An existing file is overwritten.
        std::ofstream(datei(name), std::ios::binary) << bytes;
    }

    std::filesystem::path ordner;
    std::string programmordner;
};

inline std::string crlf(const std::vector<std::string>& zeilen) {
    std::string s;
    for (const auto& z : zeilen)
        s += z + "\r\n";
    return s;
}

} // namespace testhilfe
