#pragma once
// Where listing bytes meet Qt's Unicode strings: what is shown on screen and
// what is typed, by the one table of windows1252.h.

#include <QString>

#include <string>
#include <string_view>

namespace qen {

// Display rule: bytes that are valid UTF-8 are shown as UTF-8, anything else
// as Windows-1252.
QString displayText(std::string_view bytes);

// A piece shown by the piece rule (utf8SpanOf, ansi_text.h).
QString displayPiece(std::string_view piece);
// One byte shown as Windows-1252.
QChar windows1252Char(unsigned char byte);

// A name or path as lists and captions show it: each part between '/' and
// blanks by the piece rule, so that the names of a path, or the term and the
// file of a caption, are each shown by their own encoding; and every control
// character (a tab among them) as a box, so that the rest of the name stays
// in its column.
QString displayName(std::string_view name);

// Typed text back to bytes: Windows-1252, a character it lacks becomes '?'.
std::string toWindows1252(const QString& text);

} // namespace qen
