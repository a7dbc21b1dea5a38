// Font list from fontconfig and the file font.dat.
#include "fontlist.h"

#include "workfile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Names are UTF-8 bytes. The omega is valid UTF-8 and still fails, since Windows-1252 has no code
// for it. One dot passes, two in a row fail anywhere in the name.
TEST(FontList, NamesThatCannotBeListed) {
    struct Case {
        const char* name;
        bool listable;
    };
    const std::vector<Case> cases = {
        {"DejaVu Sans", true},
        {"Caf\xC3\xA9 Sans", true},    // é is in Windows-1252
        {"\xE2\x82\xAC Euro", true},   // so is the euro sign
        {"Noto Sans \xCE\xA9", false}, // a Greek capital omega is not
        {"Foo/Bar", false},
        {"Foo\\Bar", false},
        {"..", false},
        {"Foo..Bar", false},
        {"Foo.Bar", true},
        {"Tab\tName", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(glyphs::listableFontName(c.name), c.listable) << c.name;
}

TEST(FontList, ListsTheTrueTypeFamiliesSortedAndOnce) {
    const auto names = glyphs::trueTypeFamilies();
    // Order is checked first because adjacent_find compares only neighbours: it proves there are
    // no duplicates only when equal names stand side by side.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    for (const char* family : {"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"})
        EXPECT_NE(std::find(names.begin(), names.end(), family), names.end()) << family;
    for (const auto& n : names)
        EXPECT_TRUE(glyphs::listableFontName(n)) << n;
}

class FontDat : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep tests running at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() /
              ("fontdat_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process id may have left; a missing folder is
        // no error here.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(FontDat, WrittenWhenMissing) {
    const fs::path file = dir / "font.dat";
    ASSERT_TRUE(glyphs::writeFontDatIfMissing(file));
    workfile::LineReader in(file);
    const auto names = glyphs::trueTypeFamilies();
    // The count comes first, then one name per line in list order; atEnd below catches surplus
    // lines.
    ASSERT_EQ(in.readLong(), static_cast<int32_t>(names.size()));
    for (const auto& n : names)
        EXPECT_EQ(in.readText(), n);
    EXPECT_TRUE(in.atEnd());
}

TEST_F(FontDat, PresentFileIsLeftAlone) {
    const fs::path file = dir / "font.dat";
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the call below looks for it.
    std::ofstream(file, std::ios::binary) << " 1\r\nMy Font\r\n";
    ASSERT_TRUE(glyphs::writeFontDatIfMissing(file));
    EXPECT_EQ(workfile::readAllLines(file), (std::vector<std::string>{" 1", "My Font"}));
}

TEST_F(FontDat, UnwritableFolderIsReported) {
    // SetUp creates only dir, so the parent folder is missing and must not be created by the call.
    EXPECT_FALSE(glyphs::writeFontDatIfMissing(dir / "no-such-folder" / "font.dat"));
}

} // namespace
