#pragma once
// A line of a listing as a regular expression sees it: its reading as UTF-8
// text, and the way back from a place in that text to the line's bytes. A
// line that is valid UTF-8 (all of ASCII is) is its own text.

#include "platform/ansi_text.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qen {

class PatternLine {
public:
    explicit PatternLine(std::string_view line);

    std::string_view text() const { return mapped_ ? std::string_view(utf8_) : line_; }
    // The first character boundary of the text at or after the line's byte
    // lineOffset.
    std::size_t textOffsetOf(std::size_t lineOffset) const;
    // The line's byte where the text's character boundary textOffset is.
    std::size_t lineOffsetOf(std::size_t textOffset) const;
    // The boundary of the text before textOffset (> 0).
    std::size_t boundaryBefore(std::size_t textOffset) const;
    // The boundary of the text after textOffset (< size).
    std::size_t boundaryAfter(std::size_t textOffset) const;

private:
    std::string_view line_;
    bool mapped_ = false;
    std::string utf8_;
    std::vector<PieceCharacter> characters_;
    std::vector<std::size_t> textBegins_; // of each character, then the text's end
};

} // namespace qen
