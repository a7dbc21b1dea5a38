// top.dat: reading what is there, ignoring files too short to hold a position, and writing all lines.
#include "topdat.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace {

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
    put("12\r\n");
    topdat::read(file, t);
    EXPECT_EQ(t.top, 12);

    t = {};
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

TEST_F(TopDatFile, WriteFailsForAStringTheFileCannotHold) {
    EXPECT_FALSE(topdat::write(file, {0, 0, "Ω", ""}));
}

} // namespace
