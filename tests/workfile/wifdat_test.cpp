// wif.dat: codes compared by value, the reset keeping the handle, short files refused.
#include "wifdat.h"
#include "workfile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace {

// Checks the waiting code and the two-line file that carries it. The code is compared as a parsed
// number, so 3.14 and 3.140 match while 3.1 does not. The second test takes one file through
// write, read, reset, shortening and removal, so its steps depend on their order.
TEST(WifDat, WaitingCodesAreComparedByValue) {
    const std::pair<const char*, bool> cases[] = {{"3.14", true}, {" 3.14", true}, {"3.140", true},
                                                  {"3.15", true}, {"3.1", false},  {"0", false},
                                                  {"", false}};
    for (auto [line, waiting] : cases)
        EXPECT_EQ(wifdat::isWaiting(workfile::parseNumber(line)), waiting) << "'" << line << "'";
}

TEST(WifDat, ResetKeepsTheHandleAsStoredAndRefusesShortFiles) {
    const auto file = std::filesystem::temp_directory_path() / ("wifdat_test_" + std::to_string(::getpid()) + ".dat");
    wifdat::write(file, workfile::formatNumber(4711), wifdat::codeWaiting);
    auto e = wifdat::read(file);
    // The window is handed back as text, so the blank in the sign place survives and the reset
    // writes it unchanged.
    EXPECT_EQ(e.window, " 4711");
    EXPECT_TRUE(wifdat::isWaiting(e.code));

    wifdat::resetCode(file);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), " 4711\r\n0\r\n");

    std::ofstream(file, std::ios::binary) << " 4711\r\n";
    EXPECT_THROW(wifdat::resetCode(file), workfile::WorkFileError);
    std::filesystem::remove(file);
    EXPECT_THROW(wifdat::resetCode(file), workfile::WorkFileError);
}

} // namespace
