#include "platform/display_text.h"

#include "system/windows1252.h"

#include "tests/support/every_byte.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qen {
namespace {

using test::everyByte;
using test::windows1252AsUtf8;

TEST(DisplayRule, Utf8WhenValidElseWindows1252)
{
    // clang-format off
    EXPECT_EQ(displayText("Gr\xC3\xB6\xC3\x9F" "e"), QString::fromUtf8("Größe"));
    EXPECT_EQ(displayText("Gr\xF6\xDF" "e"), QString::fromUtf8("Größe"));
    // clang-format on
    EXPECT_EQ(displayText("\x80\x9F"), QString::fromUtf8("€Ÿ"));
    EXPECT_EQ(displayText("\xC0\x80"), QString::fromUtf8("À€")); // overlong form is not UTF-8
}

TEST(DisplayRule, TypedTextBecomesWindows1252)
{
    EXPECT_EQ(toWindows1252(QString::fromUtf8("Äpfel €")), "\xC4pfel \x80");
    EXPECT_EQ(toWindows1252(QString::fromUtf8("日本")), "??");
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(toWindows1252(displayText(all)), all);
}

// The window's Qt strings and a terminal's UTF-8 come from the same table.
TEST(Windows1252, TheWindowShowsWhatATerminalShows)
{
    const std::string all = everyByte();
    EXPECT_EQ(displayText(all).toStdString(), windows1252AsUtf8(all));
    EXPECT_EQ(toWindows1252(displayText(all)), all);
}

} // namespace
} // namespace qen
