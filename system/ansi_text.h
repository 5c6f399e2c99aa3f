#pragma once
// Byte strings in the Windows ANSI code page (Windows-1252): upper-casing,
// the list order, and the term a command line gives. What is shown on screen
// is in display_text.h; the code page itself in windows1252.h.

#include "system/windows1252.h"

#include <string>
#include <string_view>
#include <vector>

namespace qen {

// The upper-casing rule of the listings: a-z and 0xE0-0xFE lose bit 0x20,
// every other byte stays. Without branches, so that loops over many bytes
// (the scanner's comparisons) run on whole vector registers.
constexpr unsigned char upperAnsiCode(unsigned char byte)
{
    const bool small = static_cast<unsigned char>(byte - 'a') < 26 || static_cast<unsigned char>(byte - 0xE0) < 31;
    return static_cast<unsigned char>(byte & ~(static_cast<unsigned>(small) << 5));
}
constexpr char upperAnsiByte(char byte)
{
    return static_cast<char>(upperAnsiCode(static_cast<unsigned char>(byte)));
}
// Same length as the input.
std::string upperAnsi(std::string_view text);

// The order of sorted list boxes: the upperAnsi forms compared byte by byte
// as unsigned values, a prefix first. Equal forms are "not less", so a stable
// insert keeps them in insertion order.
bool lessByUpperAnsi(std::string_view a, std::string_view b);
// The same order as a three-way comparison: < 0, 0 or > 0.
int compareByUpperAnsi(std::string_view a, std::string_view b);

// How many bytes a and b start with alike.
std::size_t commonPrefixLength(std::string_view a, std::string_view b);

// The display rule for one piece of a text (a line of a page, a name of a
// path), decided for that piece alone: the bytes [begin, end) are shown as
// UTF-8, the others as Windows-1252, one character per byte. A valid piece
// is UTF-8 whole; one whose only faults are a character cut at either end
// (as a line split at its 261st byte has) is UTF-8 between the cut parts;
// any other is Windows-1252 whole (begin == end). Shown by displayPiece
// (display_text.h).
struct Utf8Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};
Utf8Span utf8SpanOf(std::string_view piece);
// A character of a piece as the piece rule reads it: its code point, the
// bytes [begin, end) it is made of, and whether they are read as UTF-8.
struct PieceCharacter {
    char32_t code;
    std::size_t begin;
    std::size_t end;
    bool utf8;
};
// The character that begins at byte at (< piece.size()), and the one that
// ends there (at > 0), of a piece whose span is span; at lies between two
// characters.
PieceCharacter pieceCharacterAt(std::string_view piece, Utf8Span span, std::size_t at);
PieceCharacter pieceCharacterBefore(std::string_view piece, Utf8Span span, std::size_t at);
// Every character of the piece, in order.
void readPiece(std::string_view piece, std::vector<PieceCharacter>& characters);
// Every character of a name or path, each part between '/' and blanks read
// by the piece rule, so that the names of a path, or the term and the file
// of a caption, are each read by their own encoding.
void readName(std::string_view name, std::vector<PieceCharacter>& characters);
// The bytes of the UTF-8 sequence that lead begins (1 for any byte that
// begins none), for walking the UTF-8 part of a span.
std::size_t utf8SequenceLength(unsigned char lead);
// A byte that goes on a UTF-8 sequence, and so begins no character.
bool isUtf8Continuation(unsigned char byte);

// The box a control character is shown as.
constexpr char16_t controlBox = 0x25A1;
// C0 and C1 controls, and the two separators that would break a row.
bool isControlCharacter(char32_t code);

// A count shown in plain decimal, as it is: however large, it does not wrap.
std::string decimal(long long value);

// Cuts a text to at most its first n bytes (no-op when shorter), at the
// end of a character as readName reads it, so that no character is cut and
// the rest reads as before.
std::string cutTo(std::string_view text, std::size_t n);

// Texts that are only shown (captions, window titles, message boxes) keep at
// most this many bytes; names that reach the file system are never cut.
constexpr std::size_t shownTextLimit = 240;

} // namespace qen
