#include "cli/terminal_text.h"

#include <gtest/gtest.h>

namespace qen {
namespace {

std::string forTerminal(std::string_view line)
{
    std::string out;
    appendForTerminal(out, line, encodingOf(line));
    return out;
}

TEST(TerminalText, ALineIsUtf8AsItIsOrWindows1252)
{
    EXPECT_EQ(forTerminal("Gr\xC3\xB6\xC3\x9F" "e"), "Gr\xC3\xB6\xC3\x9F" "e");
    EXPECT_EQ(forTerminal("Gr\xF6\xDF" "e"), "Gr\xC3\xB6\xC3\x9F" "e");
    EXPECT_EQ(forTerminal("\x80\x9F"), "\xE2\x82\xAC\xC5\xB8");
    EXPECT_EQ(forTerminal("\xC0\x80"), "\xC3\x80\xE2\x82\xAC"); // an overlong form is no UTF-8
    EXPECT_EQ(forTerminal("\xED\xA0\x80"), "\xC3\xAD\xC2\xA0\xE2\x82\xAC"); // nor is a surrogate
}

} // namespace
} // namespace qen
