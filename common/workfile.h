// Work files: the number form every program writes and reads, line-wise reading and writing with
// CR LF, file measuring, and the Windows-1252 text of the files. Plain C++, no Qt.
//
// Numbers: " 3", " .5", "-.25", at most 15 significant digits, no trailing zeros, -0 as " 0";
// literal lines (tags, flags) carry no blank. Reading is lenient: leading blanks, an optional sign,
// digits with at most one point, an optional exponent (E or D); it stops at the first other
// character, and a line without a number reads as 0. Integer (16-bit) and Long (32-bit) fields take
// the value rounded halves-to-even; a value outside the field raises WorkFileError.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace workfile {

// Any failure of a work-file reader or writer: a missing or short file, a value out of range, a
// failed write. Readers throw it where the procedure's own error handler takes over.
class WorkFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Largest magnitude whose number form reads back: 15 significant digits round the Doubles above it
// up beyond the Double range, where parseNumber refuses them.
inline constexpr double kLargestNumber = 1.79769313486231e308;
// True when value is finite and no larger in magnitude than kLargestNumber.
bool inNumberRange(double value);

// Number form of a work-file line (and of every text box that shows a number); throws WorkFileError
// for a value outside the number range.
std::string formatNumber(double value);
// Lenient conversion of one line; throws WorkFileError only when the number overflows a Double.
double parseNumber(std::string_view line);
// True when the line holds a number at all (a digit after the optional blanks, sign and point);
// for the lines where the lenient "no number reads as 0" would hide a damaged file.
bool holdsNumber(std::string_view line);
// Halves-to-even rounding into an Integer / Long field; throws WorkFileError when out of range.
int16_t toInteger(double value);
int32_t toLong(double value);

// Size of a file in bytes; 0 when it is missing or unreadable.
std::uintmax_t fileLength(const std::filesystem::path& file);
// "A file of N bytes or less counts as missing."
bool countsAsMissing(const std::filesystem::path& file, std::uintmax_t minimumBytes);

// Windows-1252 <-> UTF-8. Every byte 0..255 maps to one character and back (the five codes that
// Windows-1252 leaves unassigned map to the C1 controls of the same number).
std::string cp1252ToUtf8(std::string_view bytes);
// False (and out untouched) when text holds a character that Windows-1252 cannot hold.
bool utf8ToCp1252(std::string_view text, std::string& out);
// True when every character of the UTF-8 text has a Windows-1252 code.
bool fitsCp1252(std::string_view text);

// Reads a work file line by line. Lines end in CR LF or LF alone; the CR is stripped.
class LineReader {
  public:
    // Throws WorkFileError when the file cannot be opened.
    explicit LineReader(const std::filesystem::path& file);
    // From text already in memory (tests, converted buffers).
    static LineReader fromText(std::string bytes);

    bool atEnd() const { return next_ >= lines_.size(); }
    std::size_t lineCount() const { return lines_.size(); }
    std::size_t linesRead() const { return next_; }

    // Each takes the next line; reading past the end throws WorkFileError.
    std::string readRaw();      // the line's bytes as stored (Windows-1252)
    std::string readText();     // the line converted to UTF-8
    double readDouble();
    int16_t readInteger();
    int32_t readLong();

  private:
    LineReader() = default;
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

// Collects the lines of a work file and writes the whole file at once, each line ended by CR LF.
class LineWriter {
  public:
    void number(double value);                              // the number form of formatNumber
    void literal(std::string_view tag) { raw(tag); }       // a line as given, no blank
    void raw(std::string_view bytes);                       // bytes already in Windows-1252
    // UTF-8 text converted to Windows-1252; throws WorkFileError when a character does not fit.
    void text(std::string_view utf8);

    const std::string& bytes() const { return buffer_; }
    // Writes the file through commitFile, so that readers never see it half written and a crash
    // leaves the old or the new file whole. Throws WorkFileError on failure.
    void commit(const std::filesystem::path& file) const;

  private:
    std::string buffer_;
};

// Writes `bytes` as the whole file: a temporary file of a unique name, created exclusively in the same
// folder, every write checked, flushed to the disk, then renamed over the old one. The file keeps the
// permission bits of the old one (a new file gets 0666 less the umask). A symbolic link at `file`
// stays a link: the file it leads to is replaced, the temporary file made in that file's folder. On
// any failure the temporary file is removed, the old file stays as it was, and WorkFileError is thrown.
void commitFile(const std::filesystem::path& file, std::string_view bytes);

// Reads every line of a file (CR stripped); an empty list when the file is missing.
std::vector<std::string> readAllLines(const std::filesystem::path& file);

} // namespace workfile
