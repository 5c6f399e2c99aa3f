#include "system/ansi_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace qen {
namespace {

TEST(UpperAnsi, MapsOnlyTheTwoLetterRanges)
{
    struct Case {
        unsigned char in, out;
    };
    // clang-format off
    const Case cases[] = {
        {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'0', '0'}, {'{', '{'},
        {0xE4, 0xC4}, {0xE0, 0xC0}, {0xFE, 0xDE}, {0xF7, 0xD7},
        {0xDF, 0xDF}, {0xFF, 0xFF}, {0xC4, 0xC4}, {0x9A, 0x9A}, {0x00, 0x00},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<unsigned char>(upperAnsiByte(static_cast<char>(c.in))), c.out) << int(c.in);
    EXPECT_EQ(upperAnsi("print \xE4\xDF"), "PRINT \xC4\xDF");
}

TEST(ListOrder, ComparesUpperCasedBytesWithPrefixFirst)
{
    std::vector<std::string> entries = {"b.lst", "[..]", "A.LST", "a.lst", "[-c-]", "ab.lst", "\xE4.LST", "Z.LST", "a"};
    std::stable_sort(entries.begin(), entries.end(),
                     [](const std::string& x, const std::string& y) { return lessByUpperAnsi(x, y); });
    // '[' (0x5B) sorts after the letters, "[-" before "[.", equal forms keep insertion order.
    const std::vector<std::string> expected = {"a",     "A.LST", "a.lst", "ab.lst",  "b.lst",
                                               "Z.LST", "[-c-]", "[..]",  "\xE4.LST"};
    EXPECT_EQ(entries, expected);
}

// Bytes, not letters: a and A differ; a word of equal bytes and the bytes
// after it are both looked at.
TEST(CommonPrefixLength, CountsTheBytesBothStartWith)
{
    const struct {
        std::string a, b;
        std::size_t shared;
    } cases[] = {
        {"", "", 0},
        {"", "abc", 0},
        {"abc", "abc", 3},
        {"abc", "abcdef", 3},
        {"abc", "Abc", 0},
        {"abc", "abd", 2},
        {"/qb/lst/", "/qb/lst/", 8},
        {"/qb/lst/A", "/qb/lst/B", 8},
        {"/qb/lst/ABCDEFGX", "/qb/lst/ABCDEFGY", 15},
        {std::string("/qb\0x\xE4", 6), std::string("/qb\0x\xC4", 6), 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(commonPrefixLength(c.a, c.b), c.shared) << c.a << " " << c.b;
        EXPECT_EQ(commonPrefixLength(c.b, c.a), c.shared) << c.b << " " << c.a;
    }
}

} // namespace
} // namespace qen

namespace qen {
namespace {

struct CutCase {
    std::string text;
    std::size_t limit;
    std::string expected;
};

// A cut falls at the end of a character as the text is read: a UTF-8 name
// loses a character it would cut, and shows no Windows-1252 letters for
// its bytes; a Windows-1252 name is cut at the byte.
TEST(CutTo, EndsAtACharacterOfTheReading)
{
    // clang-format off
    const std::string longName = "\xC3\xB6\xC3\xB6\xC3\xB6" + std::string(204, 'x') + "\xC3\xA4" "ENDE.LST";
    // clang-format on
    const std::string caption = "Suche von PRINT in der Datei " + longName;
    const std::vector<CutCase> cases = {
        {"LISTING.LST", 240, "LISTING.LST"},
        {"LISTING.LST", 4, "LIST"},
        {caption, 240, caption.substr(0, 239)},
        {"\xE4\xF6\xFC", 2, "\xE4\xF6"},
        {"ab\xF0\x9F\x98\x80", 5, "ab"},
        {"ab\xF0\x9F\x98\x80", 6, "ab\xF0\x9F\x98\x80"},
        {"/\xC3\xA4/\xE4", 2, "/"},
        {"\xC3\xA4 \xE4\xC3", 4, "\xC3\xA4 \xE4"},
        {"", 0, ""},
    };
    for (const CutCase& c : cases)
        EXPECT_EQ(cutTo(c.text, c.limit), c.expected) << c.text << " at " << c.limit;
    EXPECT_EQ(cutTo(caption, 240).back(), 'x');
}

} // namespace
} // namespace qen
