/*
 * Checks the Windows-1252 table in both directions, first one character at a time, then through
 * whole strings and the window's Qt strings. The round trips share one string of byte values,
 * which must come back unchanged.
 */
#include "platform/display_text.h"
#include "platform/windows1252.h"

#include <gtest/gtest.h>

namespace qen {
namespace {

// NUL is left out, so the string holds the 255 bytes 0x01 to 0xFF in order.
std::string everyByte()
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    return all;
}

TEST(Windows1252, EveryByteHasACharacterAndBack)
{
    for (int b = 0; b < 256; ++b) {
        const char32_t code = windows1252ToUnicode(static_cast<unsigned char>(b));
        EXPECT_EQ(unicodeToWindows1252(code), static_cast<unsigned char>(b)) << b;
    }
    EXPECT_EQ(windows1252ToUnicode(0x80), U'\u20AC');
    EXPECT_EQ(windows1252ToUnicode(0x9F), U'\u0178');
    // Windows-1252 assigns 0x81 no character; it maps to the control code of equal value, so the
    // round trip still holds.
    EXPECT_EQ(windows1252ToUnicode(0x81), U'\u0081');
    EXPECT_EQ(windows1252ToUnicode(0xE4), U'\u00E4');
    EXPECT_FALSE(unicodeToWindows1252(U'\u65E5').has_value());
    // Cut to its low byte, U+0100 would pass for 0.
    EXPECT_FALSE(unicodeToWindows1252(U'\u0100').has_value());
}

TEST(Windows1252, EncodingTellsTheFirstCharacterItLacks)
{
    const Windows1252Text umlauts = encodeWindows1252("\xC3\x84pfel \xE2\x82\xAC");
    EXPECT_EQ(umlauts.bytes, "\xC4pfel \x80");
    EXPECT_FALSE(umlauts.missing.has_value());
    // One '?' stands for each character, not each byte: ten bytes of UTF-8 after the 'a' are three
    // characters.
    const Windows1252Text foreign = encodeWindows1252("a\xE6\x97\xA5\xE6\x9C\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(foreign.bytes, "a???");
    EXPECT_EQ(foreign.missing, U'\u65E5');
    const std::string all = everyByte();
    EXPECT_EQ(encodeWindows1252(lineAsUtf8(all)).bytes, all);
}

TEST(Windows1252, ALineIsUtf8AsItIsOrWindows1252)
{
    // The literal is split because \x would take the 'e' as another hex digit.
    EXPECT_EQ(lineAsUtf8("Gr\xC3\xB6\xC3\x9F" "e"), "Gr\xC3\xB6\xC3\x9F" "e");
    EXPECT_EQ(lineAsUtf8("Gr\xF6\xDF" "e"), "Gr\xC3\xB6\xC3\x9F" "e");
    EXPECT_EQ(lineAsUtf8("\x80\x9F"), "\xE2\x82\xAC\xC5\xB8");
    EXPECT_EQ(lineAsUtf8("\xC0\x80"), "\xC3\x80\xE2\x82\xAC"); // an overlong form is no UTF-8
    EXPECT_EQ(lineAsUtf8("\xED\xA0\x80"), "\xC3\xAD\xC2\xA0\xE2\x82\xAC"); // nor is a surrogate
}

// The window's Qt strings and a terminal's UTF-8 come from the same table.
TEST(Windows1252, TheWindowShowsWhatATerminalShows)
{
    const std::string all = everyByte();
    EXPECT_EQ(displayText(all).toStdString(), lineAsUtf8(all));
    EXPECT_EQ(toWindows1252(displayText(all)), all);
}

} // namespace
} // namespace qen
