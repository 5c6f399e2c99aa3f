#pragma once
// Windows-1252, the code page of the listings, and UTF-8, the encoding of
// terminals and of Qt's strings: the one table between them, without Qt.

#include <optional>
#include <string>
#include <string_view>

namespace qen {

// Every byte has a character: the five bytes that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 control of the
// same value, so every such character has its byte back.
char32_t windows1252ToUnicode(unsigned char byte);
// The byte of a code point; empty for one that Windows-1252 lacks.
std::optional<unsigned char> unicodeToWindows1252(char32_t code);

bool isValidUtf8(std::string_view bytes);

// Decodes the code point that starts at bytes[at] and moves at past it;
// empty (at unchanged) when no valid UTF-8 sequence starts there.
std::optional<char32_t> nextUtf8CodePoint(std::string_view bytes, std::size_t& at);
void appendUtf8(std::string& out, char32_t code);

// Windows-1252 bytes in UTF-8.
void appendWindows1252AsUtf8(std::string& out, std::string_view bytes);

// UTF-8 text in Windows-1252. A character that Windows-1252 lacks becomes
// '?', and the first of them is told in missing, so that a caller can refuse
// the text instead.
struct Windows1252Text {
    std::string bytes;
    std::optional<char32_t> missing;
};
// utf8 must be valid UTF-8 (isValidUtf8).
Windows1252Text encodeWindows1252(std::string_view utf8);

} // namespace qen
