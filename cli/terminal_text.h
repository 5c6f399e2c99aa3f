#pragma once
// Listing bytes on their way to standard output. A line goes out in UTF-8,
// each character as the display rule reads it (utf8SpanOf): a line that is
// valid UTF-8 unchanged, any other converted from Windows-1252. A name goes
// out as its bytes are, so that a script gets the file it names. On a
// terminal both are shown as the window shows them, and a control character
// (C0 but tab, DEL, C1) as \x and two hex digits of its code ("\x1b"), so
// that no listing and no name can move the cursor, clear the screen or
// colour what follows; every escape sequence a terminal sees is the
// program's own.

#include "system/ansi_text.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace qen {

enum class OutputTarget { Terminal, File };

// The characters that a terminal would act on.
bool isTerminalControl(char32_t code);

// Appends line[begin, end), which lies between two characters of the line
// whose span is span (utf8SpanOf(line)), in UTF-8.
void appendLineText(std::string& out, std::string_view line, Utf8Span span, std::size_t begin, std::size_t end,
                    OutputTarget output);
void appendLineText(std::string& out, std::string_view line, OutputTarget output);

void appendNameText(std::string& out, std::string_view name, OutputTarget output);

} // namespace qen
