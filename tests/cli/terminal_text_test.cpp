/*
 * Pins down how lines and names become output text: bytes that read as UTF-8 stay, others are
 * converted from Windows-1252, and control characters are escaped for a terminal only. A name
 * written to a file keeps its bytes even where a line would be converted. The helpers start from
 * an empty string because the tested functions append.
 */
#include "cli/terminal_text.h"

#include <gtest/gtest.h>

namespace qen {
namespace {

std::string lineFor(std::string_view line, OutputTarget output)
{
    std::string out;
    appendLineText(out, line, output);
    return out;
}

std::string nameFor(std::string_view name, OutputTarget output)
{
    std::string out;
    appendNameText(out, name, output);
    return out;
}

TEST(TerminalText, ALineIsUtf8AsItIsOrWindows1252)
{
    for (const OutputTarget output : {OutputTarget::File, OutputTarget::Terminal}) {
        // clang-format off
        EXPECT_EQ(lineFor("Gr\xC3\xB6\xC3\x9F" "e", output), "Gr\xC3\xB6\xC3\x9F" "e");
        EXPECT_EQ(lineFor("Gr\xF6\xDF" "e", output), "Gr\xC3\xB6\xC3\x9F" "e");
        // In Windows-1252, 80 is the euro sign (U+20AC, E2 82 AC) and 9F is Y with diaeresis
        // (U+0178, C5 B8).
        EXPECT_EQ(lineFor("\x80\x9F", output), "\xE2\x82\xAC\xC5\xB8");
        EXPECT_EQ(lineFor("\xC0\x80", output), "\xC3\x80\xE2\x82\xAC");                 // an overlong form is no UTF-8
        EXPECT_EQ(lineFor("\xED\xA0\x80", output), "\xC3\xAD\xC2\xA0\xE2\x82\xAC");     // nor is a surrogate
        EXPECT_EQ(lineFor("\xB6Gr\xC3\xB6\xC3", output), "\xC2\xB6Gr\xC3\xB6\xC3\x83"); // cut at both ends
        // clang-format on
    }
}

TEST(TerminalText, ControlCharactersAreEscapedOnATerminalOnly)
{
    // Tab passes while carriage return is escaped. 9B alone is a Windows-1252 quotation mark, but
    // C2 9B is the control character U+009B.
    struct Case {
        std::string line, onTerminal;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"10 PRINT \x1b[2J", "10 PRINT \\x1b[2J"},
        {"\x1b[31mrot", "\\x1b[31mrot"},
        {"a\tb\rc\x7f" "d", "a\tb\\x0dc\\x7fd"},
        {std::string("x\0y", 3), "x\\x00y"},
        {"\xC2\x9B" "2J \xC3\xB6", "\\x9b2J \xC3\xB6"}, // C1 in UTF-8
        {"\x81\x9B\xE4", "\\x81\xE2\x80\xBA\xC3\xA4"},  // C1 and others in Windows-1252
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(lineFor(c.line, OutputTarget::Terminal), c.onTerminal);
        std::string converted;
        appendLineText(converted, c.line, OutputTarget::File);
        EXPECT_EQ(converted.find("\\x"), std::string::npos) << "nothing escaped for a file";
    }
    EXPECT_EQ(lineFor("10 PRINT \x1b[2J", OutputTarget::File), "10 PRINT \x1b[2J");
}

TEST(TerminalText, NamesAreTheirBytesForAFileAndShownOnATerminal)
{
    // The lone C4 becomes C3 84 while the valid pair C3 96 in the same name stays.
    const std::string name = "lst/\x1b]0;x\a/\xC4 \xC3\x96.LST";
    EXPECT_EQ(nameFor(name, OutputTarget::File), name);
    EXPECT_EQ(nameFor(name, OutputTarget::Terminal), "lst/\\x1b]0;x\\x07/\xC3\x84 \xC3\x96.LST");
}

TEST(TerminalText, PartOfALineByTheWholeLinesReading)
{
    // clang-format off
    const std::string line = "Gr\xC3\xB6\xC3\x9F" "e\x1b";
    // clang-format on
    const Utf8Span span = utf8SpanOf(line);
    std::string out;
    appendLineText(out, line, span, 2, 4, OutputTarget::Terminal);
    EXPECT_EQ(out, "\xC3\xB6");
    out.clear();
    // Bytes 1 and 2 alone would be valid UTF-8, but the F6 before them makes the whole line
    // Windows-1252, so each is converted by itself: C3 to C3 83, B6 to C2 B6.
    appendLineText(out, "\xF6\xC3\xB6", utf8SpanOf("\xF6\xC3\xB6"), 1, 3, OutputTarget::File);
    EXPECT_EQ(out, "\xC3\x83\xC2\xB6");
}

} // namespace
} // namespace qen
