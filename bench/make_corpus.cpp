// Writes a deterministic tree of Qen-Basic-like listings for the benchmark.
//
// Every listing is a few KB of CR LF lines. The common term stands near the
// start of nearly all listings as it is typed (98 in 100; one in 100 more
// holds it in small letters only, for a search that ignores case), the rare
// term near the end of a few; neither occurs anywhere else, so every search
// tool must report the same files. Some files are not listings (other
// extensions) and hold both terms as a trap.
//
// With "large", the listings are of 1 MB each, nearly every line using the
// variable X, the rare term near the end of a few; with "hits", they are tiny
// and every one holds the common term, for a run with as many hits; with
// "lines", each has 100,000 lines that all hold the common term, for a run
// of qen-suche -n whose output is far larger than its memory; with "output",
// the listings of "large" with the common term on about one line in fifteen
// (some 1.5 million lines in 400 listings), for the runs that write much;
// with "deep", LISTINGS levels of directories one in the other, each with a
// tiny listing that holds the common term and whose name comes after its
// subdirectory's, so a walk in result order searches them on its way back
// up (made by names relative to the level above: no path names the deepest
// ones whole); with "flat", the small listings all lie in one directory.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const commonTerm = "LOCATE";
const char* const rareTerm = "SOUNDEX";

// The same numbers on every machine: a fixed 64-bit LCG.
class Numbers {
public:
    explicit Numbers(std::uint64_t seed) : state_(seed) {}
    std::uint32_t next()
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state_ >> 33);
    }
    std::uint32_t below(std::uint32_t n) { return next() % n; }

private:
    std::uint64_t state_;
};

// clang-format off
const std::vector<std::string> statements = {
    "PRINT \"Hallo Welt\"", "PRINT A$; \" \"; B$", "INPUT \"Name\"; N$", "LET X = X + 1", "GOSUB 1000",
    "GOTO 100", "IF X > 10 THEN GOTO 200", "FOR I = 1 TO 100", "NEXT I", "DIM FELD(100)", "CLS",
    "COLOR 14, 1", "REM Gr\xF6\xDF" "e der Tabelle berechnen", "RETURN", "END", "WHILE NOT EOF(1)", "WEND",
    "OPEN \"DATEN.DAT\" FOR INPUT AS #1", "LINE INPUT #1, Z$", "CLOSE #1", "S = S + FELD(I) * 2",
    "IF LEN(A$) = 0 THEN RETURN", "PRINT USING \"###.##\"; S", "A$ = MID$(Z$, 3, 5)", "BEEP",
    "REM \xC4nderung f\xFCr Version 2", "DATA 1, 2, 3, 4, 5", "READ W", "SELECT CASE W", "CASE 1", "END SELECT",
};
// clang-format on

std::string randomLine(Numbers& numbers, int lineNumber)
{
    std::string line = std::to_string(lineNumber) + " " + statements[numbers.below(statements.size())];
    if (numbers.below(4) == 0)
        line += " : " + statements[numbers.below(statements.size())];
    return line + "\r\n";
}

// How one listing holds the two terms: each either not at all, as typed, or
// in other letter case only.
enum class Holds { Nothing, AsTyped, OtherCase };

std::string listing(Numbers& numbers, Holds common, Holds rare)
{
    const int lineCount = 40 + static_cast<int>(numbers.below(120));
    std::string text;
    for (int i = 1; i <= lineCount; ++i) {
        const int lineNumber = i * 10;
        if (common != Holds::Nothing && i == 3)
            text += std::to_string(lineNumber) + " " + (common == Holds::OtherCase ? "locate" : commonTerm) +
                    " 1, 1\r\n";
        else if (rare != Holds::Nothing && i == lineCount - 1)
            text += std::to_string(lineNumber) + " X = " + (rare == Holds::OtherCase ? "SoundEx" : rareTerm) +
                    "(N$)\r\n";
        else
            text += randomLine(numbers, lineNumber);
    }
    return text;
}

// A large listing of about 1 MB, of short lines that nearly all use the
// variable X, as the inner loops of a big program do; the rare term (when
// held) stands near its end.
// clang-format off
const std::vector<std::string> loopStatements = {
    "X = X + 1", "IF X > 100 THEN X = 0", "PRINT X", "Y = X * 2 + Z", "FOR X = 1 TO 10", "NEXT X",
    "A(X) = B(X) + C", "X$ = STR$(X)", "GOSUB 5000: X = X - 1", "REM Schleife \xFC" "ber X",
};
// clang-format on

std::string largeListing(Numbers& numbers, Holds rare, bool commonOften = false)
{
    constexpr std::size_t size = 1 << 20;
    std::string text;
    text.reserve(size + 64);
    int lineNumber = 10;
    while (text.size() < size) {
        if (rare != Holds::Nothing && text.size() >= size - 2000 && text.size() < size - 1960)
            text += std::to_string(lineNumber) + " X = " + (rare == Holds::OtherCase ? "SoundEx" : rareTerm) +
                    "(N$)\r\n";
        else if (commonOften && numbers.below(1000) < 82)
            text += std::to_string(lineNumber) + " " + commonTerm + " X, 1: PRINT X\r\n";
        else
            text += std::to_string(lineNumber) + " " + loopStatements[numbers.below(loopStatements.size())] + "\r\n";
        lineNumber += 10;
    }
    return text;
}

void write(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string numbered(const char* prefix, int n, const char* extension)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s%05d%s", prefix, n, extension);
    return name;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: qen-bench-corpus DIRECTORY [LISTINGS [large|hits|lines|output|deep|flat]]\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const int listings = argc > 2 ? std::atoi(argv[2]) : 20000;
    Numbers numbers(20240611);
    if (argc > 3 && std::string(argv[3]) == "hits") {
        // Tiny listings that all hold the common term, a thousand a directory:
        // a run with as many hits as listings.
        for (int n = 0; n < listings; ++n)
            write(root / numbered("PROJEKT", n / 1000, "") / "TEILE" / numbered("PROG", n % 1000, ".LST"),
                  std::string("10 ") + commonTerm + " 1, 1\r\n");
        return 0;
    }
    if (argc > 3 && std::string(argv[3]) == "deep") {
        std::filesystem::create_directories(root);
        int here = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const std::string text = std::string("10 ") + commonTerm + " 1, 1\r\n";
        for (int level = 1; level <= listings && here >= 0; ++level) {
            const std::string name = numbered("E", level, ""); // E... comes before P...
            ::mkdirat(here, name.c_str(), 0755);
            const int below = ::openat(here, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(here);
            here = below;
            const int file = ::openat(here, numbered("P", level, ".LST").c_str(),
                                      O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (file < 0 || ::write(file, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
                return 1;
            ::close(file);
        }
        if (here < 0)
            return 1;
        ::close(here);
        return 0;
    }
    if (argc > 3 && std::string(argv[3]) == "lines") {
        for (int n = 0; n < listings; ++n) {
            std::string text;
            for (int line = 1; line <= 100000; ++line)
                text += std::to_string(line * 10) + " " + commonTerm + " 1, 1\r\n";
            write(root / "ZEILEN" / numbered("P", n, ".LST"), text);
        }
        return 0;
    }
    if (argc > 3 && (std::string(argv[3]) == "large" || std::string(argv[3]) == "output")) {
        // Listings of 1 MB in ten directories; the rare term in a few.
        const bool commonOften = std::string(argv[3]) == "output";
        for (int n = 0; n < listings; ++n) {
            const Holds rare = n % 50 != 7 ? Holds::Nothing : n % 3 == 0 ? Holds::OtherCase : Holds::AsTyped;
            write(root / numbered("GROSS", n % 10, "") / numbered("PROG", n, ".LST"),
                  largeListing(numbers, rare, commonOften));
        }
        return 0;
    }
    const bool flat = argc > 3 && std::string(argv[3]) == "flat";
    for (int n = 0; n < listings; ++n) {
        // A few listings at the top, the rest in two levels of directories.
        const std::filesystem::path directory = n < 200 || flat
                                                    ? root
                                                    : root / numbered("PROJ", n % 40, "") / numbered("TEIL", n % 7, "");
        const Holds common = n % 50 != 0 ? Holds::AsTyped : n % 100 == 0 ? Holds::OtherCase : Holds::Nothing;
        const Holds rare = n % 1999 != 7 ? Holds::Nothing : n % 3 == 0 ? Holds::OtherCase : Holds::AsTyped;
        const char* extension = n % 11 == 0 ? ".lst" : ".LST";
        write(directory / numbered("PROG", n, extension), listing(numbers, common, rare));
        if (n % 100 == 0)
            write(directory / numbered("NOTIZ", n, ".TXT"), std::string(commonTerm) + " " + rareTerm + "\r\n");
    }
    return 0;
}
