/*
 * Checks that a scan finds a term exactly where the line rule lets one line hold it. The same file
 * is scanned twice, opened by its path and opened by name in its directory, and both results must
 * equal the reference's. A table fixes the cases at the cuts between lines, pieces and read
 * blocks; a generator then places listings and terms around the same cuts. Two further tests put a
 * directory, a pipe or a device where a listing was expected, and make every read come up short.
 */
#include "search/listing_scan.h"
#include "system/ansi_text.h"
#include "system/file_finder.h"
#include "system/file_reader.h"
#include "tests/support/case_names.h"
#include "tests/support/line_rule_reference.h"
#include "tests/support/temp_tree.h"
#include "tests/support/value_lists.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <random>
#include <sstream>

namespace qen {
namespace {

using test::TempTree;
using test::xs;

// The scanner's block: a file of more bytes takes it more than one read.
constexpr std::size_t scanBlock = 64 * 1024;

// Handed to every scan in this file. It is const and stays false, and each scan given it is
// expected to run to its own result.
const std::atomic<bool> goOn{false};

std::shared_ptr<const Matcher> asMatched(const std::string& term, bool matchCase)
{
    return fixedTermMatcher(term, matchCase ? CaseMode::Match : CaseMode::Ignore);
}

// The file opened by its path, as its size is known.
ScanResult scanByPath(const std::string& path, const std::string& term, bool matchCase)
{
    FileReader file;
    if (file.open(path) != 0)
        return ScanResult::Unreadable;
    ListingScanner scanner(asMatched(term, matchCase), goOn);
    return scanner.scan(file);
}

// As the walk scans: the listing found in its directory and opened there by
// name, of a size not known before it is read.
ScanResult scanFoundInDirectory(const std::string& directory, const std::string& name, const std::string& term,
                                bool matchCase)
{
    FileFinder finder(directory, name, 0);
    const auto entry = finder.next();
    FileReader file;
    // The missing entry is tested first, so that its name is not read when the finder found
    // nothing.
    if (!entry || file.openFoundAt(finder.directoryFd(), entry->name) != 0)
        return ScanResult::Unreadable;
    ListingScanner scanner(asMatched(term, matchCase), goOn);
    return scanner.scan(file);
}

// The reference works on bytes in memory and knows only two outcomes, so an Unreadable from a real
// scan always counts as a difference.
ScanResult referenceScan(const std::string& bytes, const std::string& term, bool matchCase)
{
    return test::referenceHit(bytes, term, matchCase) ? ScanResult::Hit : ScanResult::NoHit;
}

const char* nameOf(ScanResult result)
{
    // Without a default label the compiler can warn when a new result is added to the enumeration
    // and has no name here.
    switch (result) {
    case ScanResult::Hit: return "Hit";
    case ScanResult::NoHit: return "NoHit";
    case ScanResult::Unreadable: return "Unreadable";
    }
    return "?";
}

// One listing, one term and the result the line rule demands. The term must lie within one piece
// of at most 261 bytes: after 259 bytes "AB" still fits and is a hit, after 260 bytes the A is the
// 261st byte and the B starts the next piece, so it is none. What the rule drops cannot be found
// either: a CR on the 261st byte is gone, while the first CR of CR CR LF stays and can be matched.
struct ScanCase {
    const char* name;
    std::string bytes;
    std::string term; // as the search holds it: upper-cased when case is ignored
    bool matchCase;
    ScanResult expected;
};

void PrintTo(const ScanCase& c, std::ostream* out)
{
    *out << c.name;
}

const ScanResult Hit = ScanResult::Hit;
const ScanResult NoHit = ScanResult::NoHit;

// clang-format off
const std::vector<ScanCase> scanCases = {
    {"plain hit", "10 CLS\r\n20 PRINT X\r\n", "PRINT", true, Hit},
    {"case must match", "20 Print X\r\n", "PRINT", true, NoHit},
    {"case ignored", "20 Print X\r\n", "PRINT", false, Hit},
    {"umlaut, case ignored", "REM \xE4rger\r\n", "\xC4RGER", false, Hit},
    {"sharp s has no capital", "REM STRASSE\r\n", "STRA\xDF" "E", false, NoHit},
    {"across a line feed", "PRI\nNT\n", "PRINT", true, NoHit},
    {"term holding a line end", "PRI\r\nNT\r\n", "PRI\r\nNT", true, NoHit},
    {"at the end of a 261-byte piece", xs(259) + "AB\r\n", "xAB", true, Hit},
    {"across the 261-byte split", xs(260) + "AB\r\n", "AB", true, NoHit},
    {"in the second piece", xs(261) + "AB\r\n", "AB", true, Hit},
    {"across the split of the third piece", xs(521) + "AB\r\n", "AB", true, NoHit},
    {"after two pieces", xs(522) + "AB\r\n", "AB", true, Hit},
    {"CR kept before CR LF", "AB\r\r\n", "AB\r", true, Hit},
    {"CR of the line end removed", "AB\r\n", "AB\r", true, NoHit},
    {"CR inside a line", "AB\rC\n", "AB\r", true, Hit},
    {"CR on the 261st byte removed", xs(258) + "AB\rC\n", "AB\r", true, NoHit},
    {"CR at the end of the text removed", "AB\r", "AB\r", true, NoHit},
    {"last line without line feed", "10 CLS\r\n20 END", "END", true, Hit},
    {"end mark is no text", "AB\x1A", "AB\x1A", true, NoHit},
    {"end mark followed by a byte is text", "AB\x1A\x1A", "AB\x1A", true, Hit},
    {"end mark before a line feed is text", "AB\x1A\n", "AB\x1A", true, Hit},
    {"lone end mark", "\x1A", "\x1A", true, NoHit},
    {"end mark as the 261st byte is text", xs(260) + "\x1A", "x\x1A", true, Hit},
    {"end mark as the 261st byte of a later piece", xs(521) + "\x1A", "x\x1A", true, Hit},
    {"end mark after a line of 260 bytes and a line feed", xs(260) + "\n\x1A", "\x1A", true, NoHit},
    {"NUL inside a line", std::string("A\0B\n", 4), std::string("\0B", 2), true, Hit},
    {"term as long as a line", xs(261), xs(261), true, Hit},
    {"term longer than any line", xs(300), xs(262), true, NoHit},
    {"empty term", "ABC\n", "", true, NoHit},
    {"across the block of the scan", [] {
         std::string bytes;
         // The lines are 8 bytes long, so the loop ends at 65536 bytes and the resize cuts off the
         // last 3. The text then reads "10 REGOSUB", with "GOS" as the last bytes of the first
         // block and "UB" as the first of the second.
         while (bytes.size() < scanBlock - 3)
             bytes += "10 REM\r\n";
         bytes.resize(scanBlock - 3);
         return bytes + "GOSUB\r\n";
     }(), "GOSUB", true, Hit},
    {"last bytes of a file of one block", xs(scanBlock - 5, '\n') + "GOSUB", "GOSUB", true, Hit},
    {"file of one block without the term", xs(scanBlock, '\n'), "GOSUB", true, NoHit},
};
// clang-format on

class ScanTable : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanTable, ScannerAndReferenceAgreeWithTheLineRule)
{
    TempTree tree;
    const std::string path = tree.file("T.LST", GetParam().bytes);
    const auto& c = GetParam();
    EXPECT_EQ(nameOf(referenceScan(c.bytes, c.term, c.matchCase)), nameOf(c.expected)) << c.name;
    EXPECT_EQ(nameOf(scanByPath(path, c.term, c.matchCase)), nameOf(c.expected)) << c.name;
    EXPECT_EQ(nameOf(scanFoundInDirectory(tree.root(), "T.LST", c.term, c.matchCase)), nameOf(c.expected)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScanTable, ::testing::ValuesIn(scanCases), test::ByCaseName());

// A file found as a listing may be replaced by something else before it is
// opened by name: nothing then blocks, and a device is not read on and on.
TEST(ListingScanner, WhatReplacedAFoundListingIsNeverAHit)
{
    TempTree tree;
    tree.directory("DIR.LST");
    tree.fifo("PIPE.LST");
    FileFinder finder(tree.root(), "*.*", 0);
    ListingScanner scanner(asMatched("A", true), goOn);
    const auto scanAt = [&](const std::string& name) {
        FileReader file;
        // Opening must succeed even for the directory and the pipe; it is the scan that has to
        // turn them down.
        EXPECT_EQ(file.openFoundAt(finder.directoryFd(), name), 0) << name;
        return scanner.scan(file);
    };
    EXPECT_EQ(nameOf(scanAt("DIR.LST")), nameOf(ScanResult::Unreadable));
    // Both NoHit and Unreadable will do for a pipe; only a hit would be wrong.
    EXPECT_NE(nameOf(scanAt("PIPE.LST")), nameOf(ScanResult::Hit));
    if (std::filesystem::exists("/dev/zero")) {
        // An absolute path is opened as it stands, whatever the directory descriptor. The device
        // delivers zero bytes without end, so a scan that waited for the end of the file would
        // never return.
        EXPECT_EQ(nameOf(scanAt("/dev/zero")), nameOf(ScanResult::Unreadable));
        EXPECT_EQ(scanner.error(), 0) << "a device is no listing";
    }
}

// Files whose bytes crowd around the places where the line rule cuts.
class ListingGenerator {
public:
    explicit ListingGenerator(unsigned seed) : random_(seed) {}

    // One listing in 20 is larger than a block, with 65536 to 135535 bytes asked for; the others
    // ask for 0 to 2999. Bodies are added until the size is reached, so the result can be longer.
    // The empty line end joins two bodies into one longer line, and the tail sets how the file
    // closes, with or without an end mark.
    std::string listing()
    {
        const bool large = pick(20) == 0;
        const std::size_t size = large ? scanBlock + pick(70000) : pick(3000);
        std::string bytes;
        while (bytes.size() < size) {
            appendLineBody(bytes);
            static const char* const ends[] = {"\n", "\r\n", "\r\r\n", "\r", ""};
            bytes += ends[pick(5)];
        }
        static const char* const tails[] = {"", "", "\x1A", "\x1A\x1A", "\r", "\r\x1A", "\n\x1A"};
        return bytes + tails[pick(7)];
    }

    // A piece of the listing around a place where lines are cut, or bytes
    // that are not in it.
    std::string term(const std::string& bytes, bool matchCase)
    {
        std::string term;
        // One term in eight has 255 to 264 bytes, around the 261 that a piece can hold; the others
        // have 1 to 6.
        const std::size_t length = pick(8) == 0 ? 255 + pick(10) : 1 + pick(6);
        // An empty listing has to take this branch, because anchorIn() needs at least one byte.
        if (bytes.empty() || pick(8) == 0) {
            for (std::size_t i = 0; i < length; ++i)
                term += byte();
        } else {
            const std::size_t anchor = anchorIn(bytes);
            // Steps back from the anchor by 0 to length bytes, but not past the start of the
            // listing. With the anchor at 261 and a length of 4 the term starts between 257 and
            // 261, so it ends before the anchor, spans it or begins on it. The anchor is an index
            // within the listing, so the term has at least one byte, though it may be cut short at
            // the end.
            const std::size_t start = anchor - std::min(anchor, pick(length + 1));
            term = bytes.substr(start, length);
        }
        return matchCase ? term : upperAnsi(term);
    }

private:
    // Gives 0 to below - 1. A below of 0 would wrap around to the largest size, so callers must
    // pass at least 1.
    std::size_t pick(std::size_t below) { return std::uniform_int_distribution<std::size_t>(0, below - 1)(random_); }

    // Twelve equal chances: CR, the end mark and NUL get one each, accented small and capital
    // letters one each, any byte one, and the rest go to a to c and A to C. So few letters make a
    // term likely to turn up again by chance and in the other case. A line feed comes only from
    // the any-byte draw, once in 3072 bytes on average, so most bodies keep their length.
    char byte()
    {
        switch (pick(12)) {
        case 0: return '\r';
        case 1: return '\x1A';
        case 2: return '\0';
        case 3: return static_cast<char>(0xE0 + pick(31));
        case 4: return static_cast<char>(0xC0 + pick(31));
        case 5: return static_cast<char>(pick(256));
        case 6:
        case 7: return static_cast<char>('a' + pick(3));
        default: return static_cast<char>('A' + pick(3));
        }
    }

    void appendLineBody(std::string& bytes)
    {
        static const std::size_t lengths[] = {0, 3, 8, 40, 259, 260, 261, 262, 521, 522, 523, 900};
        std::size_t length = lengths[pick(12)];
        // Longer lengths move by up to two bytes either way, so 261 becomes 259 to 263.
        if (length > 8)
            length = length - 2 + pick(5);
        for (std::size_t i = 0; i < length; ++i)
            bytes += byte();
    }

    // Picks an index around which a term is cut: the last byte, the end of the first block, one of
    // the first three multiples of 261, the next CR, LF or end mark, or any byte. The multiples
    // give 259 to 262 for the first piece. Places beyond a short listing fall back to its last
    // byte.
    std::size_t anchorIn(const std::string& bytes)
    {
        switch (pick(6)) {
        case 0: return bytes.size() - 1;
        case 1: return std::min(bytes.size() - 1, scanBlock - 2 + pick(4));
        case 2: return std::min(bytes.size() - 1, std::size_t{261} * (1 + pick(3)) - 2 + pick(4));
        case 3: {
            const std::size_t from = pick(bytes.size());
            const auto at = bytes.find_first_of("\r\n\x1A", from);
            return at == std::string::npos ? from : at;
        }
        default: return pick(bytes.size());
        }
    }

    std::mt19937 random_;
};

TEST(ListingScanner, AgreesWithTheReferenceOnGeneratedListings)
{
    TempTree tree;
    const std::string path = tree.path("GEN.LST");
    ListingGenerator generator(20240611);
    std::vector<std::string> differences;
    int hits = 0;
    int misses = 0;
    // The limit of 5 is looked at between files, so the six rounds of one file are finished and a
    // few more differences can be listed.
    for (int file = 0; file < 3000 && differences.size() < 5; ++file) {
        const std::string bytes = generator.listing();
        tree.file("GEN.LST", bytes);
        for (int round = 0; round < 6; ++round) {
            const bool matchCase = round % 2 == 0;
            const std::string term = generator.term(bytes, matchCase);
            const ScanResult plain = referenceScan(bytes, term, matchCase);
            const ScanResult fast = scanByPath(path, term, matchCase);
            const ScanResult found = scanFoundInDirectory(tree.root(), "GEN.LST", term, matchCase);
            (plain == ScanResult::Hit ? hits : misses) += 1;
            if (plain != fast || plain != found) {
                std::ostringstream what;
                what << "file " << file << " (" << bytes.size() << " bytes) term of " << term.size()
                     << " bytes, matchCase " << matchCase << ": reference " << nameOf(plain) << ", scan "
                     << nameOf(fast) << ", scan in the directory " << nameOf(found);
                differences.push_back(what.str());
            }
        }
    }
    for (const auto& difference : differences)
        ADD_FAILURE() << difference;
    // Both outcomes must be common, or the comparison says little.
    EXPECT_GT(hits, 1000);
    // A full run makes 18000 comparisons. A run cut short by differences can miss these counts
    // too, so look at the differences first.
    EXPECT_GT(misses, 1000);
}

// Run with the short-reads library preloaded (ctest ScanWithShortReads):
// every read of a file hands over fewer bytes than asked for, as on network
// and FUSE file systems, and a term far behind the first read is found all
// the same, in the walk's way of opening and in the flat one.
TEST(ShortReads, ATermFarIntoTheListingIsFound)
{
    if (::dlsym(RTLD_DEFAULT, "qen_short_reads_active") == nullptr)
        GTEST_SKIP() << "runs with the short-reads library preloaded";
    TempTree tree;
    std::string bytes;
    // Lines of 14 bytes bring the text to 150010 bytes, so the term lies beyond two full blocks of
    // 65536.
    while (bytes.size() < 150000)
        bytes += "10 X = X + 1\r\n";
    const std::string path = tree.file("LONG.LST", bytes + "20 GOSUB 100\r\n");
    FileReader reader;
    ASSERT_EQ(reader.open(path), 0);
    char block[8192];
    // Proves that the preloaded library is at work; with full reads the scans below would show
    // nothing about short ones.
    EXPECT_LT(reader.read(block, sizeof block), static_cast<long>(sizeof block)) << "reads are not short";
    EXPECT_EQ(nameOf(scanByPath(path, "GOSUB", true)), nameOf(ScanResult::Hit));
    EXPECT_EQ(nameOf(scanFoundInDirectory(tree.root(), "LONG.LST", "GOSUB", true)), nameOf(ScanResult::Hit));
    EXPECT_EQ(nameOf(scanFoundInDirectory(tree.root(), "LONG.LST", "gosub", false)), nameOf(ScanResult::Hit));
    EXPECT_EQ(nameOf(scanFoundInDirectory(tree.root(), "LONG.LST", "GOSUB", true)), nameOf(ScanResult::Hit));
    // With no hit to stop at, this scan has to get through all the short reads to the end.
    EXPECT_EQ(nameOf(scanFoundInDirectory(tree.root(), "LONG.LST", "gosub", true)), nameOf(ScanResult::NoHit));
}

} // namespace
} // namespace qen
