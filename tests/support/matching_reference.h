#pragma once
// The matching rule written a second way, to test the search's one against:
// the line is turned into the characters the viewer shows (displayPiece's
// parts, decoded by Qt), the term into characters by Qt, and the term is
// looked for character by character; letters and digits are Qt's.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qen::test {

struct ReferenceOptions {
    bool ignoreCase = false;
    bool wholeWord = false;
};

// The byte ranges [first, second) of the line that hold termUtf8, left to
// right, none overlapping the one before.
std::vector<std::pair<std::size_t, std::size_t>> referenceOccurrences(std::string_view line, std::string_view termUtf8,
                                                                      ReferenceOptions options);

// The same for a regular expression (in the syntax both RE2 and Qt's
// QRegularExpression take), matched by Qt against the characters the line
// shows; a whole word has no letter, digit or '_' beside it. Empty matches
// are not listed.
std::vector<std::pair<std::size_t, std::size_t>> referencePatternOccurrences(std::string_view line,
                                                                             std::string_view patternUtf8,
                                                                             ReferenceOptions options);

// A term given as bytes, read as a line is: UTF-8 when it is valid UTF-8,
// else Windows-1252; in UTF-8.
std::string referenceTermText(std::string_view bytes);

// Whether Qt counts the character as a letter or a decimal digit, or it is '_'.
bool referenceWordCharacter(char32_t code);

} // namespace qen::test
