// Number form, lenient reading, integer fields, line files and the code page of the work files.
#include "workfile.h"
#include "programfolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace workfile;

namespace {

// Tests the number form, the line reader and writer, the commit of whole files, the code page
// conversion and the program folder helpers. The number tests check against tables and against
// schlichteForm, a second formatter built on snprintf. The file tests share TempFolder, which
// gives each test a folder of its own. The program also defines fsync itself, outside the unnamed
// namespace so that it has C linkage; it fills gesynct while fsyncMitschreiben is set.
struct FormatCase {
    double value;
    const char* text;
};

TEST(NumberForm, WritesTheWorkFileForm) {
    // 0.1 + 0.2 is 0.30000000000000004 as a double and becomes .3 at fifteen digits. Negative zero
    // gets the blank sign place like any other zero.
    const FormatCase cases[] = {
        {3, " 3"},          {0.5, " .5"},         {-0.25, "-.25"},
        {2.5, " 2.5"},      {12, " 12"},          {-1, "-1"},
        {0, " 0"},          {-0.0, " 0"},         {100000, " 100000"},
        {0.1 + 0.2, " .3"}, {1.0 / 3, " .333333333333333"},
        {123456789012345.0, " 123456789012345"},  {2.0 / 3 * 1000, " 666.666666666667"},
        {1e15, " 1E+15"},   {1e-5, " 1E-05"},     {0.0001, " .0001"},
        {-1.5e-7, "-1.5E-07"}, {6.283185307179586, " 6.28318530717959"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value), c.text) << "value " << c.value;
}

// The plain form: printf's %.15g digits, no digit before the point below 1, E for the exponent.
std::string schlichteForm(double v) {
    if (v == 0)
        return " 0";
    char buf[64];
    // The sign is left out here and put in front at the end: -0.25 goes through "0.25" and ".25"
    // to "-.25".
    std::snprintf(buf, sizeof buf, "%.15g", std::fabs(v));
    std::string d(buf);
    // rfind with start 0 tests the beginning alone, so the "0." inside 10.5 is not touched.
    if (d.rfind("0.", 0) == 0)
        d.erase(0, 1);
    if (const auto e = d.find('e'); e != std::string::npos)
        d[e] = 'E';
    return (v < 0 ? "-" : " ") + d;
}

TEST(NumberForm, WriterAndFormatGiveThePlainFormForAnyNumber) {
    // The fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937_64 zufall(20261217);
    // The fixed values sit at the edges of the form: 999999999999999.5 rounds up at fifteen digits
    // and turns into 1E+15, and 4.9e-324 is the smallest double above zero.
    std::vector<double> werte = {1e15, 1e-5, 9.99999999999999e14, 999999999999999.5, 0.0001, 0.00009999999999999999,
                                 1e-4, 123456789012345.6, 1e300, 2.2250738585072014e-308, 4.9e-324, 1e-310,
                                 kLargestNumber, 0.30000000000000004, 100, 1e16};
    for (int i = 0; i < 200000; ++i) {
        // Random bits reach every exponent but also form infinities and NaN, so inNumberRange
        // picks out the values that can be written.
        const uint64_t bits = zufall();
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        if (inNumberRange(v))
            werte.push_back(v);
        // Numbers as drawings hold them: few decimals, any magnitude.
        const double ganz = static_cast<double>(static_cast<int64_t>(zufall() % 2000000001) - 1000000000);
        werte.push_back(ganz / std::pow(10.0, static_cast<double>(zufall() % 24)));
        werte.push_back(ganz * std::pow(10.0, static_cast<double>(zufall() % 12)));
    }
    // One writer takes all values, so the comparison at the end also covers the line endings and
    // any effect of one number on the next.
    LineWriter w;
    std::string erwartet;
    for (const double v : werte) {
        const std::string plain = schlichteForm(v);
        ASSERT_EQ(formatNumber(v), plain) << std::hexfloat << v;
        w.number(v);
        erwartet += plain + "\r\n";
    }
    EXPECT_EQ(w.bytes(), erwartet);
}

TEST(NumberForm, RefusesValuesThatAreNoNumbersOrDoNotReadBack) {
    EXPECT_THROW(formatNumber(std::numeric_limits<double>::infinity()), WorkFileError);
    EXPECT_THROW(formatNumber(std::nan("")), WorkFileError);
    // 15 digits round the largest Doubles up to 1.79769313486232E+308, which the reader refuses.
    for (const double v : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                           std::nextafter(kLargestNumber, 2 * kLargestNumber)}) {
        EXPECT_FALSE(inNumberRange(v));
        EXPECT_THROW(formatNumber(v), WorkFileError);
        LineWriter w;
        EXPECT_THROW(w.number(v), WorkFileError);
    }
    // The limit itself still counts as a number with either sign and comes back unchanged; the
    // next double above it is refused in the loop before.
    for (const double v : {kLargestNumber, -kLargestNumber}) {
        EXPECT_TRUE(inNumberRange(v));
        EXPECT_EQ(parseNumber(formatNumber(v)), v);
    }
}

struct ParseCase {
    const char* line;
    double value;
};

TEST(NumberForm, ReadsLeniently) {
    // Reading stops at the first character that does not fit and keeps what came before: "2.5.7"
    // gives 2.5 and "1E+" gives 1. D works as an exponent letter like E, and a line without a
    // number gives 0.
    const ParseCase cases[] = {
        {" .5", 0.5},     {"-.25", -0.25},  {"3", 3},         {"   3", 3},      {"abc", 0},
        {"", 0},          {"-", 0},         {".", 0},         {"1,5", 1},       {"2.5.7", 2.5},
        {"1E3", 1000},    {"1e-2", 0.01},   {"1D2", 100},     {"1E", 1},        {"1E+", 1},
        {"+7", 7},        {" 12 mm", 12},   {"1E-400", 0},    {"-0", 0},        {"\t4", 4},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(parseNumber(c.line), c.value) << "line '" << c.line << "'";
    // The two ends differ: a value too small for a double becomes 0, as 1E-400 does above, while
    // one too large throws.
    EXPECT_THROW(parseNumber("1E400"), WorkFileError);
}

TEST(NumberForm, HoldsNumberOnlyWhereTheLenientReaderFindsADigit) {
    // 1E400 belongs here although parseNumber throws on it, because the question is whether a
    // digit is found and not whether the value fits.
    for (const char* line : {" 0", "3", "-.25", "+7", " 12 mm", "1,5", ".5", "\t4", "1E400"})
        EXPECT_TRUE(holdsNumber(line)) << "line '" << line << "'";
    // A sign and one point may stand before the first digit; a second point, a letter or a blank
    // after the sign ends the search.
    for (const char* line : {"", "   ", "abc", "-", ".", "+.", "..5", "E5", "- 5", "x1"})
        EXPECT_FALSE(holdsNumber(line)) << "line '" << line << "'";
}

TEST(NumberForm, WrittenNumbersReadBackExactlyToFifteenDigits) {
    for (double v : {0.5, -0.25, 3.0, 1e-5, 1e15, 1234.5678, -98765.4321, 0.1, 57.2957795130823})
        EXPECT_DOUBLE_EQ(parseNumber(formatNumber(v)), v);
}

TEST(NumberForm, IntegerFieldsRoundHalvesToEven) {
    // 32767.4 lies above 32767 but rounds to it and passes, while 32767.5 goes to the even 32768
    // and is refused below.
    const std::pair<double, int> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2},
                                            {32767.4, 32767}, {-32768, -32768}};
    for (auto [in, out] : cases)
        EXPECT_EQ(toInteger(in), out) << in;
    EXPECT_THROW(toInteger(32767.5), WorkFileError);
    EXPECT_THROW(toInteger(-32769), WorkFileError);
    // toLong has the limits of a 32-bit integer, so 2147483647 is the last value it takes.
    EXPECT_EQ(toLong(2147483647.0), 2147483647);
    EXPECT_THROW(toLong(2147483648.0), WorkFileError);
    EXPECT_THROW(toLong(std::nan("")), WorkFileError);
}

// Gives each test its own folder, named after the process and the test, and removes it with all
// its content. remove_all deletes symbolic links without following them, so the link tests need no
// cleanup of their own. put does not create subfolders; a test that writes into one must make it
// first.
class TempFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("wf_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void put(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::string get(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::filesystem::path dir;
};

using LineFiles = TempFolder;

TEST_F(LineFiles, WriterEndsEveryLineInCrLfAndReaderAcceptsBothEndings) {
    LineWriter w;
    w.number(0.5);
    w.literal("e");
    w.number(-3);
    w.text("Größe");
    w.commit(dir / "a.dat");
    // The literal is split after \xDF because the e that follows is a hex digit and would be read
    // as part of the escape.
    EXPECT_EQ(get("a.dat"), " .5\r\ne\r\n-3\r\nGr\xF6\xDF" "e\r\n");

    // The same four lines with bare LF and no ending after the last one; the line count must still
    // be four.
    put("lf.dat", " .5\ne\n-3\nGr\xF6\xDF" "e");
    for (const char* name : {"a.dat", "lf.dat"}) {
        LineReader r(dir / name);
        EXPECT_EQ(r.lineCount(), 4u);
        EXPECT_DOUBLE_EQ(r.readDouble(), 0.5);
        EXPECT_EQ(r.readRaw(), "e");
        EXPECT_EQ(r.readInteger(), -3);
        EXPECT_EQ(r.readText(), "Größe");
        EXPECT_TRUE(r.atEnd());
        // Reading beyond the last line throws, so it cannot be confused with a line that holds 0.
        EXPECT_THROW(r.readDouble(), WorkFileError);
    }
}

TEST_F(LineFiles, EmptyLinesAreKept) {
    put("e.dat", "1\r\n\r\n3\r\n");
    auto lines = readAllLines(dir / "e.dat");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "");
    // For readAllLines a missing file is an empty list, where the LineReader constructor throws.
    EXPECT_TRUE(readAllLines(dir / "missing.dat").empty());
}

TEST_F(LineFiles, MissingFileThrowsAndMeasuresZero) {
    EXPECT_THROW(LineReader(dir / "missing.dat"), WorkFileError);
    EXPECT_EQ(fileLength(dir / "missing.dat"), 0u);
    EXPECT_EQ(fileLength(dir), 0u);  // a folder is no file
    put("three.dat", "12\n");
    put("four.dat", "12\r\n");
    // The limit is inclusive: three bytes still count as missing at limit 3, four do not.
    EXPECT_TRUE(countsAsMissing(dir / "three.dat", 3));
    EXPECT_FALSE(countsAsMissing(dir / "four.dat", 3));
}

TEST_F(LineFiles, CommitReplacesTheWholeFileAndLeavesNoTemporary) {
    put("t.dat", "old old old old\r\n");
    LineWriter w;
    w.number(1);
    w.commit(dir / "t.dat");
    EXPECT_EQ(get("t.dat"), " 1\r\n");
    // t.dat is the one entry left, which also shows that no temporary file stayed behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    // A commit does not create missing folders.
    EXPECT_THROW(w.commit(dir / "no" / "such" / "folder.dat"), WorkFileError);
}

// What the commit flushed: the path behind each descriptor handed to fsync and the bytes of that file
// at that moment.
struct Gesynct {
    std::string pfad, inhalt;
};
std::vector<Gesynct> gesynct;
// Off by default, so commits in the other tests leave no entries in gesynct.
bool fsyncMitschreiben = false;

} // namespace

// Stands in for the C library's fsync in this test program, records the call and passes it on.
extern "C" int fsync(int fd) {
    if (fsyncMitschreiben) {
        char ziel[4096];
        // On Linux this link leads to the file behind a descriptor. readlink does not end its
        // result with a NUL, so the string is built from the returned length.
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t n = ::readlink(link.c_str(), ziel, sizeof ziel);
        if (n > 0) {
            const std::string pfad(ziel, static_cast<std::size_t>(n));
            std::string inhalt;
            // A descriptor may also belong to a folder; that call is recorded with empty content.
            if (std::filesystem::is_regular_file(pfad)) {
                // The file is opened a second time by its path, so the read position of the
                // committing descriptor does not move.
                std::ifstream in(pfad, std::ios::binary);
                inhalt.assign(std::istreambuf_iterator<char>(in), {});
            }
            gesynct.push_back({pfad, inhalt});
        }
    }
    // RTLD_NEXT finds the fsync that follows this one in the search order; a plain call by name
    // would come back here without end. The static keeps the result of the one lookup.
    static const auto echt = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    return echt ? echt(fd) : 0;
}

namespace {

TEST_F(LineFiles, CommitFlushesTheTemporaryFileBeforeTheRename) {
    put("d.dat", "old\r\n");
    LineWriter w;
    w.literal("neu");
    gesynct.clear();
    fsyncMitschreiben = true;
    w.commit(dir / "d.dat");
    fsyncMitschreiben = false;
    // The recorded paths have their links resolved, so the folder must be made canonical too, or
    // the prefix would not match when the temporary folder is reached through a link.
    const std::string temp = std::filesystem::canonical(dir).string() + "/d.dat.tmp";
    // Comparing just the beginning lets the temporary name go on after ".tmp".
    const auto flush = std::find_if(gesynct.begin(), gesynct.end(),
                                    [&](const Gesynct& g) { return g.pfad.rfind(temp, 0) == 0; });
    ASSERT_NE(flush, gesynct.end()) << "the temporary file was never flushed";
    // The full new content was already in the temporary file when it was flushed, so the write
    // came before the flush.
    EXPECT_EQ(flush->inhalt, "neu\r\n");
    EXPECT_EQ(get("d.dat"), "neu\r\n");
}

// The commit in a folder the user picked: what already lies there decides nothing but the file's
// permission bits and where a symbolic link at the target leads.
TEST_F(LineFiles, CommitNeverWritesThroughALinkPlantedAtATemporaryName) {
    // The planted links all lead here; a write that followed one of them would change this
    // content.
    put("opfer.dat", "unberuehrt");
    put("z.dat", "alt");
    const auto ziel = std::filesystem::canonical(dir) / "z.dat";
    // Links under every name the temporary file could be guessed to have.
    for (const std::string& endung : std::vector<std::string>{".tmp", ".tmp" + std::to_string(::getpid()), ".tmp0", ".new"}) {
        auto link = ziel;
        link += endung;
        std::filesystem::create_symlink(dir / "opfer.dat", link);
    }
    commitFile(ziel, "neu");
    EXPECT_EQ(get("z.dat"), "neu");
    EXPECT_EQ(get("opfer.dat"), "unberuehrt");
    EXPECT_FALSE(std::filesystem::is_symlink(ziel));
    // opfer.dat, z.dat and the four links make six entries, so the links are still there and
    // nothing was added.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 6);
}

// Gives the permission bits without the file type. A failed stat gives 07777, which none of the
// tests expects, so a missing file shows up as a mismatch.
mode_t rechte(const std::filesystem::path& p) {
    struct stat st{};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777;
}

TEST_F(LineFiles, CommitKeepsThePermissionBitsOfTheOldFile) {
    // The umask belongs to the whole process, so the old one is kept and set again at the end.
    const mode_t maske = ::umask(022);
    // Under umask 022 a newly created file would lose the group write bit of 0664, so this mode
    // shows that the old bits are carried over. 0444 shows that the old file need not be writable
    // to be replaced.
    for (const mode_t alt : {mode_t{0600}, mode_t{0640}, mode_t{0664}, mode_t{0444}}) {
        put("p.dat", "alt");
        ::chmod((dir / "p.dat").c_str(), alt);
        commitFile(dir / "p.dat", "neu");
        EXPECT_EQ(rechte(dir / "p.dat"), alt) << std::oct << alt;
        EXPECT_EQ(get("p.dat"), "neu");
        // put writes into an existing file, so the next round must start without the one whose
        // mode was just changed.
        std::filesystem::remove(dir / "p.dat");
    }
    // A new file gets the usual mode of a created file, not that of a private temporary one.
    for (const mode_t m : {mode_t{022}, mode_t{002}, mode_t{077}}) {
        ::umask(m);
        // A file left from the round before would pass on its mode and hide the effect of the new
        // umask.
        std::filesystem::remove(dir / "n.dat");
        commitFile(dir / "n.dat", "neu");
        // The three masks give 0644, 0664 and 0600.
        EXPECT_EQ(rechte(dir / "n.dat"), 0666 & ~m) << std::oct << m;
    }
    ::umask(maske);
}

TEST_F(LineFiles, CommitThroughALinkReplacesTheFileItPointsTo) {
    std::filesystem::create_directories(dir / "echt");
    put("echt/e.dat", "alt");
    ::chmod((dir / "echt" / "e.dat").c_str(), 0640);
    // A relative link, a link to that link, and an absolute link; each stays a link.
    std::filesystem::create_symlink("echt/e.dat", dir / "rel.dat");
    // A relative target counts from the folder of the link, so this one reaches echt/e.dat in two
    // steps.
    std::filesystem::create_symlink("rel.dat", dir / "kette.dat");
    std::filesystem::create_symlink(dir / "echt" / "e.dat", dir / "abs.dat");
    for (const char* name : {"rel.dat", "kette.dat", "abs.dat"}) {
        // Each round writes its own text, so the check cannot pass on what an earlier round left.
        const std::string inhalt = std::string("neu über ") + name;
        commitFile(dir / name, inhalt);
        EXPECT_TRUE(std::filesystem::is_symlink(dir / name)) << name;
        EXPECT_EQ(get("echt/e.dat"), inhalt);
        EXPECT_EQ(rechte(dir / "echt" / "e.dat"), mode_t{0640});
    }
    EXPECT_EQ(std::filesystem::read_symlink(dir / "rel.dat"), "echt/e.dat");
    // The temporary file went into the folder of the real file and is gone again.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "echt"), {}), 1);
    // The folder echt and the three links.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 4);

    // A link whose file does not exist yet: the file is created where it points.
    std::filesystem::create_symlink("echt/spaeter.dat", dir / "offen.dat");
    commitFile(dir / "offen.dat", "erst");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "offen.dat"));
    EXPECT_EQ(get("echt/spaeter.dat"), "erst");

    // A loop of links is no file: refused, nothing written.
    std::filesystem::create_symlink("ring2.dat", dir / "ring1.dat");
    std::filesystem::create_symlink("ring1.dat", dir / "ring2.dat");
    // Neither link of the ring leads to a file, so there is no target to replace.
    EXPECT_THROW(commitFile(dir / "ring1.dat", "x"), WorkFileError);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "ring1.dat"));
}

TEST(CodePage, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    std::string back;
    // The conversion reports whether everything fitted and puts its result into the second
    // argument.
    ASSERT_TRUE(utf8ToCp1252(cp1252ToUtf8(all), back));
    EXPECT_EQ(back, all);
    EXPECT_EQ(cp1252ToUtf8("\x80"), "€");
    // Windows-1252 assigns no character to 8F. It passes as the control character U+008F, in UTF-8
    // C2 8F, which keeps the round trip free of loss.
    EXPECT_EQ(cp1252ToUtf8("\x8F"), "\xC2\x8F");
}

TEST(CodePage, RefusesWhatItCannotHold) {
    // Text that does not fit leaves the output as it was, so the old content must still be there
    // after the call.
    std::string out = "kept";
    EXPECT_FALSE(utf8ToCp1252("Ω", out));
    EXPECT_EQ(out, "kept");
    EXPECT_FALSE(fitsCp1252("日本"));
    EXPECT_FALSE(fitsCp1252("\xC3"));      // cut sequence
    EXPECT_FALSE(fitsCp1252("\xC0\x80"));  // overlong NUL
    EXPECT_TRUE(fitsCp1252("Ärger € „x“"));
    LineWriter w;
    EXPECT_THROW(w.text("Ω"), WorkFileError);
}

TEST(ProgramFolder, StripsBlanksAndNulsAndEndsInSlash) {
    // The NUL is added as a character because one inside the literal would end the string there.
    // Blanks between the letters go as well, not just those at the ends.
    std::string s = std::string(" v e l t ") + '\0' + " ";
    programfolder::ohneleer(s);
    EXPECT_EQ(s, "velt");

    std::string folder;
    programfolder::apppfad(folder);
    EXPECT_EQ(folder.back(), '/');
    // apppfad names the folder of the running program, so this check needs the test binary to be
    // called workfile_test.
    EXPECT_TRUE(std::filesystem::exists(folder + "workfile_test"));

    programfolder::overrideForTests("/tmp/a b");
    programfolder::holepfad(folder);
    // The folder was set without a slash at the end; holepfad adds it, and the blank inside the
    // name stays.
    EXPECT_EQ(folder, "/tmp/a b/");
    EXPECT_EQ(programfolder::workfilePath(folder, "top.dat"), "/tmp/a b/workfiles/top.dat");
    programfolder::overrideForTests("");
}

} // namespace
