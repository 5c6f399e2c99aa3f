/*
 * Checks byte-wise upper-casing, the list order built on it, and the conversion between stored
 * bytes and display text. The sort test depends on the same upper-cased forms that the first test
 * pins byte by byte. Display text is read as UTF-8 where that is valid and as Windows-1252
 * otherwise, and the way back gives Windows-1252 bytes.
 */
#include "platform/ansi_text.h"
#include "platform/display_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace qen {
namespace {

TEST(UpperAnsi, MapsOnlyTheTwoLetterRanges)
{
    // Bytes are held unsigned because 0xE4 becomes -28 where plain char is signed.
    struct Case { unsigned char in, out; };
    const Case cases[] = {
        {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'0', '0'}, {'{', '{'},
        {0xE4, 0xC4}, {0xE0, 0xC0}, {0xFE, 0xDE}, {0xF7, 0xD7},
        {0xDF, 0xDF}, {0xFF, 0xFF}, {0xC4, 0xC4}, {0x9A, 0x9A}, {0x00, 0x00},
    };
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
    const std::vector<std::string> expected = {"a", "A.LST", "a.lst", "ab.lst", "b.lst", "Z.LST", "[-c-]", "[..]", "\xE4.LST"};
    EXPECT_EQ(entries, expected);
}

TEST(DisplayRule, Utf8WhenValidElseWindows1252)
{
    // The literal is split before the e, which the hex escape would otherwise take in as one more
    // digit.
    EXPECT_EQ(displayText("Gr\xC3\xB6\xC3\x9F" "e"), QString::fromUtf8("Größe"));
    EXPECT_EQ(displayText("Gr\xF6\xDF" "e"), QString::fromUtf8("Größe"));
    EXPECT_EQ(displayText("\x80\x9F"), QString::fromUtf8("€Ÿ"));
    EXPECT_EQ(displayText("\xC0\x80"), QString::fromUtf8("À€")); // overlong form is not UTF-8
}

TEST(DisplayRule, TypedTextBecomesWindows1252)
{
    EXPECT_EQ(toWindows1252(QString::fromUtf8("Äpfel €")), "\xC4pfel \x80");
    EXPECT_EQ(toWindows1252(QString::fromUtf8("日本")), "??");
    // Holds each byte value but zero. 0x7F followed by 0x80 is not valid UTF-8, so the whole
    // string takes the Windows-1252 path, and each byte has to survive both ways.
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(toWindows1252(displayText(all)), all);
}


} // namespace
} // namespace qen
