#pragma once
// Byte strings in the Windows ANSI code page (Windows-1252) and the one place
// where they meet Unicode: what is shown on screen and what is typed.

#include <QString>

#include <string>
#include <string_view>

namespace qen {

// The upper-casing rule of the listings: a-z and 0xE0-0xFE lose bit 0x20,
// every other byte stays. Same length as the input.
std::string upperAnsi(std::string_view text);
char upperAnsiByte(char byte);

// The order of sorted list boxes: the upperAnsi forms compared byte by byte
// as unsigned values, a prefix first. Equal forms are "not less", so a stable
// insert keeps them in insertion order.
bool lessByUpperAnsi(std::string_view a, std::string_view b);
// The same order as a three-way comparison: < 0, 0 or > 0.
int compareByUpperAnsi(std::string_view a, std::string_view b);

bool isValidUtf8(std::string_view bytes);

// Display rule: bytes that are valid UTF-8 are shown as UTF-8, anything else
// as Windows-1252.
QString displayText(std::string_view bytes);

// The display rule for one piece of a text (a line of a page, a name of a
// path), decided for that piece alone: the bytes [begin, end) are shown as
// UTF-8, the others as Windows-1252, one character per byte. A valid piece
// is UTF-8 whole; one whose only faults are a character cut at either end
// (as a line split at its 261st byte has) is UTF-8 between the cut parts;
// any other is Windows-1252 whole (begin == end).
struct Utf8Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};
Utf8Span utf8SpanOf(std::string_view piece);
QString displayPiece(std::string_view piece);
// One byte shown as Windows-1252.
QChar windows1252Char(unsigned char byte);

// A name or path as lists and captions show it: each '/'-separated name by
// the piece rule, and every control character (a tab among them) as a box,
// so that the rest of the name stays in its column.
QString displayName(std::string_view name);
// The box a control character is shown as.
constexpr char16_t kControlBox = 0x25A1;
bool isControlCharacter(char32_t code);

// Typed text back to bytes: Windows-1252, a character it lacks becomes '?'.
std::string toWindows1252(const QString& text);

// A term from a command line: valid UTF-8 becomes Windows-1252, other bytes
// are taken as they are.
std::string termFromArgument(std::string_view argument);

// A 16-bit-style number shown in plain decimal (no wrap: the value is shown
// as it is).
std::string decimal(long long value);

// Cuts a text to its first n bytes (no-op when shorter).
std::string cutTo(std::string_view text, std::size_t n);

// Texts that are only shown (captions, window titles, message boxes) keep at
// most this many bytes; names that reach the file system are never cut.
constexpr std::size_t shownTextLimit = 240;

} // namespace qen
