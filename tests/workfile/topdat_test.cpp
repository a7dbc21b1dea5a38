// top.dat: reading what is there, ignoring files too short to hold a position, and writing all lines.
#include "topdat.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace {

// Runs topdat::write, read and ladetop against a real file in the temporary folder and checks the
// stored bytes as well as the struct fields. put and get use binary streams, so a test sees the
// exact line endings and code page bytes. SetUp forms the path without creating the file, so a
// test that skips put starts with a missing one. Process id and test name in the path keep
// parallel runs apart.
class TopDatFile : public ::testing::Test {
  protected:
    void SetUp() override {
        file = std::filesystem::temp_directory_path() /
               ("topdat_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override { std::filesystem::remove(file); }
    void put(const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
    std::string get() {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::filesystem::path file;
};

TEST_F(TopDatFile, FourBytesAreReadThreeAreIgnored) {
    topdat::TopDat t;
    // Two digits with CR LF make four bytes and are read; the same digits with a bare LF make
    // three and count as no position.
    put("12\r\n");
    topdat::read(file, t);
    EXPECT_EQ(t.top, 12);

    t = {};
    // A value unlike -1 shows that the read resets the field and does not just leave it alone.
    t.top = 99;
    put("12\n");
    topdat::read(file, t);
    EXPECT_EQ(t.top, -1);
}

TEST_F(TopDatFile, MissingFileLeavesNoPosition) {
    topdat::TopDat t;
    t.top = 5;
    topdat::read(file, t);
    EXPECT_EQ(t.top, -1);
}

TEST_F(TopDatFile, RoundTripKeepsTheStringsAndEmptyLines) {
    topdat::TopDat t{1500, -30, "/home/user/Zeichnungen für Kunden", ""};
    ASSERT_TRUE(topdat::write(file, t));
    // The sign place holds a blank or the minus, ü becomes the single byte FC, and the empty last
    // string still gets its CR LF.
    EXPECT_EQ(get(), " 1500\r\n-30\r\n/home/user/Zeichnungen f\xFCr Kunden\r\n\r\n");
    topdat::TopDat back;
    topdat::read(file, back);
    EXPECT_EQ(back.top, 1500);
    EXPECT_EQ(back.left, -30);
    EXPECT_EQ(back.speicherpfad, t.speicherpfad);
    EXPECT_EQ(back.topwert4, "");
}

TEST_F(TopDatFile, PositionsAreRoundedHalvesToEven) {
    put(" 2.5\r\n 3.5\r\nx\r\ny\r\n");
    topdat::TopDat t;
    topdat::read(file, t);
    EXPECT_EQ(t.top, 2);
    EXPECT_EQ(t.left, 4);
    EXPECT_EQ(t.topwert4, "y");
}

TEST_F(TopDatFile, AKeptLineTheCodePageCannotHoldIsWrittenEmpty) {
    ASSERT_TRUE(topdat::write(file, {1500, 300, "/home/user/図面", "vier"}));
    // The line that cannot be stored stays as an empty one, so the line after it keeps its place,
    // and write still reports success.
    EXPECT_EQ(get(), " 1500\r\n 300\r\n\r\nvier\r\n");
    ASSERT_TRUE(topdat::write(file, {15, 30, "/home/x", "Ω"}));
    EXPECT_EQ(get(), " 15\r\n 30\r\n/home/x\r\n\r\n");
}

TEST_F(TopDatFile, WriteFailsOnlyWhenTheFileCannotBeWritten) {
    // file was not created here, so the target lies below folders that do not exist.
    EXPECT_FALSE(topdat::write(file / "no" / "folder", {0, 0, "", ""}));
}

// The reading of the programs after the editor: the kept lines come whole or not at all.
TEST_F(TopDatFile, LadetopEmptiesTheKeptLinesUnlessAllFourWereRead) {
    const struct {
        const char* name;
        std::string inhalt;
        bool fehlt;
        int32_t top, left;
        const char *zeile3, *zeile4;
    } faelle[] = {
        {"missing", "", true, -1, 77, "", ""},
        {"three bytes", " 1\r", false, -1, 77, "", ""},
        {"only the top line", " 300\r\n", false, 300, 77, "", ""},
        {"ends before line 4", " 300\r\n 450\r\n/home/x\r\n", false, 300, 450, "", ""},
        {"left out of range", " 300\r\n 9E99\r\n/home/x\r\nvier\r\n", false, 300, 77, "", ""},
        {"all four lines", " 300\r\n 450\r\n/home/x\r\nvier\r\n", false, 300, 450, "/home/x", "vier"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        std::filesystem::remove(file);
        if (!f.fehlt)
            put(f.inhalt);
        // A left of 77 in the table means the field was not touched; 5 and "alt" appear in no
        // expected result, so top and both strings must change.
        topdat::TopDat t{5, 77, "alt", "alt"};
        topdat::ladetop(file, t);
        EXPECT_EQ(t.top, f.top);
        EXPECT_EQ(t.left, f.left);
        EXPECT_EQ(t.speicherpfad, f.zeile3);
        EXPECT_EQ(t.topwert4, f.zeile4);
    }
}

TEST_F(TopDatFile, TheEditorsReadKeepsWhatItRead) {
    put(" 300\r\n 450\r\n/home/x\r\n");
    topdat::TopDat t{5, 77, "alt", "alt"};
    topdat::read(file, t);
    EXPECT_EQ(t.top, 300);
    EXPECT_EQ(t.speicherpfad, "/home/x");
    // The file ends after its third line, so the fourth field keeps its old value; ladetop empties
    // both strings for the same bytes.
    EXPECT_EQ(t.topwert4, "alt");
}

} // namespace
