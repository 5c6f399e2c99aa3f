#pragma once
// Listing bytes on their way to a terminal, which reads UTF-8: a line that is
// valid UTF-8 as it is goes out unchanged, any other line is Windows-1252
// and is converted. The choice is made for a whole line, never for a piece.

#include <string>
#include <string_view>

namespace qen {

enum class LineEncoding { Utf8, Windows1252 };

LineEncoding encodingOf(std::string_view line);

// Appends bytes, a piece of a line of the given encoding, in UTF-8.
void appendForTerminal(std::string& out, std::string_view bytes, LineEncoding encoding);

} // namespace qen
