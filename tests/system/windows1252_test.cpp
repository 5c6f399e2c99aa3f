/*
 * Checks the conversion between Windows-1252 bytes and Unicode in both directions, first for
 * single characters, then for UTF-8 text, where the encoder also reports the first character it
 * could not represent.
 */
#include "system/windows1252.h"

#include "tests/support/every_byte.h"

#include <gtest/gtest.h>

namespace qen {
namespace {

using test::everyByte;
using test::windows1252AsUtf8;

TEST(Windows1252, EveryByteHasACharacterAndBack)
{
    for (int b = 0; b < 256; ++b) {
        const char32_t code = windows1252ToUnicode(static_cast<unsigned char>(b));
        EXPECT_EQ(unicodeToWindows1252(code), static_cast<unsigned char>(b)) << b;
    }
    EXPECT_EQ(windows1252ToUnicode(0x80), U'\u20AC');
    EXPECT_EQ(windows1252ToUnicode(0x9F), U'\u0178');
    // Windows-1252 assigns no character to 0x81; it maps to the control code of the same number,
    // which lets the round trip above hold for every byte.
    EXPECT_EQ(windows1252ToUnicode(0x81), U'\u0081');
    EXPECT_EQ(windows1252ToUnicode(0xE4), U'\u00E4');
    EXPECT_FALSE(unicodeToWindows1252(U'\u65E5').has_value());
    EXPECT_FALSE(unicodeToWindows1252(U'\u0100').has_value());
}

TEST(Windows1252, EncodingTellsTheFirstCharacterItLacks)
{
    const Windows1252Text umlauts = encodeWindows1252("\xC3\x84pfel \xE2\x82\xAC");
    EXPECT_EQ(umlauts.bytes, "\xC4pfel \x80");
    EXPECT_FALSE(umlauts.missing.has_value());
    const Windows1252Text foreign = encodeWindows1252("a\xE6\x97\xA5\xE6\x9C\xAC\xF0\x9F\x98\x80");
    // One question mark stands for one character, not one byte: the ten bytes after the "a" are
    // three characters.
    EXPECT_EQ(foreign.bytes, "a???");
    EXPECT_EQ(foreign.missing, U'\u65E5');
    const std::string all = everyByte();
    EXPECT_EQ(encodeWindows1252(windows1252AsUtf8(all)).bytes, all);
}

} // namespace
} // namespace qen
