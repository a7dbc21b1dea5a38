// Work-file number form, line files with CR LF, file measuring and the Windows-1252 code page.
#include "workfile.h"

#include <array>
#include <limits>
#include <optional>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace workfile {

namespace {

// Significant digits of a written number.
constexpr int kDigits = 15;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

namespace {

// The digits of a positive normal number as printf's %.15g gives them, from the shortest digits that
// read back to it: when those are at most 15, they are the nearest 15-digit decimal (the number lies
// within half a unit in its last place of them, far less than half a step of 15 digits), so %.15g
// shows the same digits and exponent. nullptr when the digits are more than 15.
char* schnelleZiffern(char* aus, double a) {
    // The shortest scientific form of a double has at most 17 digits, a point and an exponent such
    // as e-308, 24 characters in total, so the call cannot run out of room and its error code is
    // not looked at. For 0.25 it gives "2.5e-01".
    char k[32];
    const char* const ende = std::to_chars(k, k + sizeof k, a, std::chars_format::scientific).ptr;
    char ziffern[24];
    int n = 0;
    const char* c = k;
    for (; c != ende && *c != 'e'; ++c)
        if (*c != '.')
            ziffern[n++] = *c;
    // 0.1 + 0.2 comes out as 0.30000000000000004, 17 digits, and is left to the caller, which
    // rounds it to 15 digits and gets 0.3.
    if (n > kDigits || c == ende)
        return nullptr;
    int exponent = 0;
    // std::from_chars accepts a minus sign but no plus sign, so a plus is stepped over first.
    std::from_chars(c + (c[1] == '+' ? 2 : 1), ende, exponent);
    while (n > 1 && ziffern[n - 1] == '0')
        --n;
    // The rule of %g at 15 digits: plain notation for exponents -4 to 14, otherwise an exponent
    // part. 0.0001 stays plain, while 0.00001 becomes 1e-05 and 1e15 becomes 1e+15.
    if (exponent >= -4 && exponent < kDigits) {
        if (exponent < 0) {
            *aus++ = '0';
            *aus++ = '.';
            // The zeros between the point and the first digit: 0.0025 has the digits 25 and
            // exponent -3, which gives two zeros and then 25.
            for (int i = -1; i > exponent; --i)
                *aus++ = '0';
            std::memcpy(aus, ziffern, static_cast<std::size_t>(n));
            return aus + n;
        }
        // Places before the point that have no digit left are filled with zeros: 1200 has the
        // digits 12 and exponent 3, so two zeros follow.
        for (int i = 0; i <= exponent; ++i)
            *aus++ = i < n ? ziffern[i] : '0';
        // Digits beyond the integer part go behind the point: 12.5 has the digits 125 and exponent
        // 1, so 12 is already written and 5 remains.
        if (n > exponent + 1) {
            *aus++ = '.';
            std::memcpy(aus, ziffern + exponent + 1, static_cast<std::size_t>(n - exponent - 1));
            aus += n - exponent - 1;
        }
        return aus;
    }
    *aus++ = ziffern[0];
    if (n > 1) {
        *aus++ = '.';
        std::memcpy(aus, ziffern + 1, static_cast<std::size_t>(n - 1));
        aus += n - 1;
    }
    *aus++ = 'e';
    *aus++ = exponent < 0 ? '-' : '+';
    // The exponent gets at least two digits, as printf writes it, and a double needs no more than
    // three.
    const int betrag = exponent < 0 ? -exponent : exponent;
    if (betrag < 10)
        *aus++ = '0';
    return std::to_chars(aus, aus + 4, betrag).ptr;
}

// The number form into buf (at least 32 characters); answers its end.
char* schreibeZahl(char* buf, double value) {
    // The check comes before the first character is written. It also refuses NaN and infinity, for
    // which the steps below have no form.
    if (!inNumberRange(value))
        throw WorkFileError("Number out of range");
    if (value == 0) {  // also for -0
        buf[0] = ' ';
        buf[1] = '0';
        return buf + 2;
    }
    // The first column holds the sign, a blank for positive numbers; the digits start one place
    // further on.
    buf[0] = value < 0 ? '-' : ' ';
    char* const ziffern = buf + 1;
    const double betrag = std::fabs(value);
    // Numbers below the smallest normal double skip the quick way, because their shortest digits
    // can differ from the 15-digit ones: the smallest of them is 5e-324 in shortest form, but
    // 4.94065645841247e-324 at 15 digits.
    char* ende = betrag >= std::numeric_limits<double>::min() ? schnelleZiffern(ziffern, betrag) : nullptr;
    if (!ende)
        ende = std::to_chars(ziffern, buf + 32, betrag, std::chars_format::general, kDigits).ptr;
    if (ende - ziffern >= 2 && ziffern[0] == '0' && ziffern[1] == '.') {
        // Source and target overlap, hence memmove and not memcpy. "0.25" becomes ".25", which
        // together with the sign column reads "-.25" for -0.25.
        std::memmove(ziffern, ziffern + 1, static_cast<std::size_t>(ende - ziffern - 1));  // no digit before the point below 1
        --ende;
    }
    // std::to_chars and the quick way both write a small e, the files carry a capital one: 1e20
    // goes out as " 1E+20".
    for (char* c = ziffern; c != ende; ++c)
        if (*c == 'e')
            *c = 'E';
    return ende;
}

} // namespace

bool inNumberRange(double value) {
    // A comparison with NaN is false, so NaN is refused here without a test of its own, and
    // infinity is larger than the limit.
    return std::fabs(value) <= kLargestNumber;
}

std::string formatNumber(double value) {
    char buf[32];
    return std::string(buf, schreibeZahl(buf, value));
}

void LineWriter::number(double value) {
    // Room for the 32 characters that schreibeZahl may use, plus CR and LF. When it throws,
    // buffer_ has not been touched yet.
    char buf[34];
    char* ende = schreibeZahl(buf, value);
    *ende++ = '\r';
    *ende++ = '\n';
    buffer_.append(buf, ende);
}

// Collects the accepted characters in a string that std::from_chars understands and converts that,
// so the leniency lies in the collecting. The sign is kept apart and applied at the end.
double parseNumber(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-'))
        negative = line[i++] == '-';

    // The leading zero turns ".5" into "0.5" and does not change the value of other numbers.
    std::string number = "0";
    bool anyDigit = false, point = false;
    for (; i < line.size(); ++i) {
        char c = line[i];
        if (isDigit(c)) {
            number += c;
            anyDigit = true;
        } else if (c == '.' && !point) {
            number += c;
            point = true;
        } else {
            // A second point or a foreign character ends the number without an error: "1.2.3"
            // reads as 1.2, "12 mm" as 12 and "3,5" as 3.
            break;
        }
    }
    // Covers the empty line, a lone sign or point, and text. Without a digit before it, an
    // exponent does not count either, so "E5" reads as 0.
    if (!anyDigit)
        return 0;

    // Exponent part: E or D, an optional sign, at least one digit.
    bool negativeExponent = false;
    if (i < line.size() && (line[i] == 'E' || line[i] == 'e' || line[i] == 'D' || line[i] == 'd')) {
        // Looks ahead with an index of its own, so that the exponent is added only when a digit
        // follows: "5E+" reads as 5, "1D3" as 1000.
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < line.size() && (line[j] == '+' || line[j] == '-')) {
            negativeExponent = line[j] == '-';
            exponent += line[j++];
        }
        if (j < line.size() && isDigit(line[j])) {
            while (j < line.size() && isDigit(line[j]))
                exponent += line[j++];
            number += exponent;
        }
    }

    double value = 0;
    auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    // The same error code stands for too large and too small, and value is not set in either case.
    // The sign of the exponent tells them apart: 1E400 throws, 1E-400 reads as 0.
    if (res.ec == std::errc::result_out_of_range) {
        if (!negativeExponent)
            throw WorkFileError("Number out of range");
        value = 0;  // underflow reads as 0
    }
    return negative ? -value : value;
}

// Skips blanks, sign and one point just as parseNumber does, and must stay in step with it: "-.5"
// holds a number, "-." and "abc" do not, although parseNumber answers 0 for the last two.
bool holdsNumber(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    if (i < line.size() && (line[i] == '+' || line[i] == '-'))
        ++i;
    bool point = false;
    for (; i < line.size(); ++i) {
        if (isDigit(line[i]))
            return true;
        if (line[i] != '.' || point)
            return false;
        point = true;
    }
    return false;
}

namespace {

template <typename Int> Int roundInto(double value) {
    // NaN would pass both range comparisons below, since they are false for it, and converting it
    // to an integer is undefined.
    if (!std::isfinite(value))
        throw WorkFileError("Number out of range");
    double r = std::nearbyint(value);  // the default rounding mode takes halves to the even neighbour
    // The range is tested after rounding, so the rounded value decides. For 16 bits 32767.4 fits
    // as 32767, 32767.5 rounds to 32768 and throws, and -32768.5 rounds to the even -32768 and
    // fits.
    if (r < static_cast<double>(std::numeric_limits<Int>::min()) ||
        r > static_cast<double>(std::numeric_limits<Int>::max()))
        throw WorkFileError("Number out of range");
    return static_cast<Int>(r);
}

} // namespace

int16_t toInteger(double value) { return roundInto<int16_t>(value); }
int32_t toLong(double value) { return roundInto<int32_t>(value); }

std::uintmax_t fileLength(const std::filesystem::path& file) {
    std::error_code ec;
    // The overloads with an error code do not throw on file system errors. A folder or an
    // unreadable path answers 0 here, which countsAsMissing then treats as missing for every
    // minimum.
    if (!std::filesystem::is_regular_file(file, ec))
        return 0;
    auto size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}

bool countsAsMissing(const std::filesystem::path& file, std::uintmax_t minimumBytes) {
    return fileLength(file) <= minimumBytes;
}

// ---- Windows-1252 ----------------------------------------------------------------------------

namespace {

// Code points of the bytes 0x80..0x9F; the unassigned ones keep their own number.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t byteToCodePoint(unsigned char b) { return (b >= 0x80 && b <= 0x9F) ? kHigh[b - 0x80] : b; }

bool codePointToByte(char32_t cp, char& out) {
    // Outside 0x80 to 0x9F the byte and the code point are the same number. Within that range the
    // table decides, so U+20AC becomes byte 0x80, while U+0080 itself is in no entry and is
    // refused.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        out = static_cast<char>(cp);
        return true;
    }
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == cp) {
            out = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

void appendUtf8(std::string& s, char32_t cp) {
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Three bytes are enough, because the code points passed in come from single bytes or from
        // kHigh and lie below 0x10000. U+20AC becomes E2 82 AC.
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i]; false on malformed input.
bool nextCodePoint(std::string_view text, std::size_t& i, char32_t& cp) {
    auto b = static_cast<unsigned char>(text[i]);
    // The leading bits of the first byte tell how many bytes follow. A continuation byte in first
    // place or a byte from 0xF8 up gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + extra >= text.size())
        return false;
    // The mask keeps the payload bits of the first byte: five for one following byte, four for
    // two, three for three.
    cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (c & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // C0 80 would decode to 0, which needs just one byte; comparing with the smallest code point
    // for the length refuses such forms.
    if (cp < kSmallest[extra])
        return false;  // overlong form
    // i moves on only after a complete, valid sequence, so on failure it still points at the start
    // of the bad one.
    i += extra + 1;
    return true;
}

} // namespace

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        appendUtf8(out, byteToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

bool utf8ToCp1252(std::string_view text, std::string& out) {
    // Built aside and moved into out at the end, which is what keeps out unchanged when a later
    // character fails.
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        char b = 0;
        if (!nextCodePoint(text, i, cp) || !codePointToByte(cp, b))
            return false;
        result += b;
    }
    out = std::move(result);
    return true;
}

bool fitsCp1252(std::string_view text) {
    std::string ignored;
    return utf8ToCp1252(text, ignored);
}

// ---- Line files ------------------------------------------------------------------------------

namespace {

// A line end closes a line and does not open another: "a\r\nb\r\n" gives two lines, "a\r\n\r\n"
// gives "a" and an empty one. A last line without a line end still counts, and empty input gives
// no lines.
std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
        if (end == std::string::npos)
            end = bytes.size();
        std::size_t len = end - start;
        // Takes off a single CR, so further ones before it stay part of the line.
        if (len > 0 && bytes[start + len - 1] == '\r')
            --len;
        lines.emplace_back(bytes, start, len);
        start = next;
    }
    return lines;
}

bool readBytes(const std::filesystem::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    // With an empty file nothing is inserted and the failure is marked on ss, not on in, so an
    // empty file still counts as read.
    ss << in.rdbuf();
    bytes = std::move(ss).str();
    return !in.bad();
}

} // namespace

LineReader::LineReader(const std::filesystem::path& file) {
    std::string bytes;
    if (!readBytes(file, bytes))
        throw WorkFileError("File not found: " + file.string());
    // The whole file is held in memory from here on. An empty file opens without error, and the
    // first read then throws.
    lines_ = splitLines(bytes);
}

LineReader LineReader::fromText(std::string bytes) {
    LineReader r;
    r.lines_ = splitLines(bytes);
    return r;
}

// The other read methods all go through here. The position moves on before a conversion, so a line
// whose number is out of range has been consumed when the exception arrives.
std::string LineReader::readRaw() {
    if (atEnd())
        throw WorkFileError("Input past end of file");
    return lines_[next_++];
}

std::string LineReader::readText() { return cp1252ToUtf8(readRaw()); }
double LineReader::readDouble() { return parseNumber(readRaw()); }
int16_t LineReader::readInteger() { return toInteger(readDouble()); }
int32_t LineReader::readLong() { return toLong(readDouble()); }

std::vector<std::string> readAllLines(const std::filesystem::path& file) {
    std::string bytes;
    // An empty list can mean a file that cannot be opened as well as an empty one; a caller that
    // must tell them apart needs LineReader.
    if (!readBytes(file, bytes))
        return {};
    return splitLines(bytes);
}

void LineWriter::raw(std::string_view bytes) {
    buffer_.append(bytes);
    buffer_ += "\r\n";
}

void LineWriter::text(std::string_view utf8) {
    std::string bytes;
    // The conversion comes before raw, so a text that does not fit adds nothing to the buffer.
    if (!utf8ToCp1252(utf8, bytes))
        throw WorkFileError("Text cannot be stored in the work file");
    raw(bytes);
}

namespace {

// Writes all bytes to the descriptor and flushes them to the disk; false on any failure.
bool writeAndSync(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than asked, so the loop goes on from the count reached. A
        // call interrupted by a signal is repeated.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // The contents must reach the disk before commitFile renames, otherwise a crash could leave
    // the new name on a file with missing data.
    while (::fsync(fd) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be opened or flushed is no failure of the
// write, the new file is in place either way.
void syncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which means the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The file a symbolic link at `file` finally leads to (relative links taken from the folder of the
// link), or `file` itself; nothing for a loop or a chain too long to follow.
std::optional<std::filesystem::path> linkTarget(std::filesystem::path file) {
    constexpr int maxLinks = 40;
    for (int i = 0; i < maxLinks; ++i) {
        std::error_code ec;
        // A path that does not exist is no link and is returned as it stands. So a new file works,
        // and a link to a missing file leads to that file being created.
        if (!std::filesystem::is_symlink(file, ec))
            return file;
        const std::filesystem::path next = std::filesystem::read_symlink(file, ec);
        if (ec)
            return std::nullopt;
        file = next.is_absolute() ? next : file.parent_path() / next;
    }
    return std::nullopt;
}

// The process's file mode creation mask, read without changing it.
mode_t currentUmask() {
    // umask() can be asked only by setting a new mask, which would affect files that other threads
    // create at that moment, so the value is first looked for in /proc.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0) {
            const char* c = line.c_str() + 6;
            while (*c == ' ' || *c == '\t')
                ++c;
            unsigned mask = 0;
            // The mask is written in octal, hence base 8: "0022" gives 022.
            if (std::from_chars(c, line.c_str() + line.size(), mask, 8).ec == std::errc())
                return static_cast<mode_t>(mask & 0777);
        }
    // Reached when /proc gives no mask. The process runs with 022 for a moment until the old mask
    // is set again.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

} // namespace

void LineWriter::commit(const std::filesystem::path& file) const { commitFile(file, buffer_); }

void commitFile(const std::filesystem::path& file, std::string_view bytes) {
    // The link is resolved first, because a rename onto the link's own name would replace the
    // link.
    const auto target = linkTarget(file);
    if (!target)
        throw WorkFileError("Cannot write " + file.string());
    struct stat old{};
    // A failed stat is taken as "no old file", and the mode of a new file is used.
    const bool replaces = ::stat(target->c_str(), &old) == 0;
    // mkostemp overwrites the six X in place, so the string must be writable and the path of the
    // temporary file is taken from it afterwards. The same folder keeps the rename within one file
    // system.
    std::string name = target->string() + ".tmpXXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        throw WorkFileError("Cannot write " + file.string());
    const std::filesystem::path temp(name);
    // mkostemp creates the file for its owner alone, so the mode must be set explicitly. fchmod
    // ignores the umask, which is why it is taken off here: with 022 a new file gets 0644.
    const mode_t mode = replaces ? (old.st_mode & 0777) : (0666 & ~currentUmask());
    const bool written = ::fchmod(fd, mode) == 0 && writeAndSync(fd, bytes);
    // Closed whether or not the writing worked, and checked, since close can report a write error
    // late.
    const bool closed = ::close(fd) == 0;
    std::error_code ec;
    if (!written || !closed) {
        std::filesystem::remove(temp, ec);
        throw WorkFileError("Cannot write " + file.string());
    }
    // The rename swaps the file in one step: a reader opens either the old contents or the new
    // ones.
    std::filesystem::rename(temp, *target, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        throw WorkFileError("Cannot write " + file.string());
    }
    syncFolder(target->parent_path());
}

} // namespace workfile
