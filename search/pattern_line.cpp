/*
 * Decides once, at construction, whether a line can be matched in its own bytes or needs a UTF-8
 * copy. With a copy, characters_ and textBegins_ are parallel ascending tables that both offset
 * conversions binary search; otherwise offsets pass through unchanged. The line is kept as a view,
 * so its bytes must outlive the object.
 */
#include "search/pattern_line.h"

#include "system/windows1252.h"

#include <algorithm>

namespace qen {

PatternLine::PatternLine(std::string_view line) : line_(line)
{
    if (isValidUtf8(line))
        return;
    mapped_ = true;
    readPiece(line, characters_);
    textBegins_.reserve(characters_.size() + 1);
    for (const PieceCharacter& character : characters_) {
        textBegins_.push_back(utf8_.size());
        appendUtf8(utf8_, character.code);
    }
    // The extra entry lets an offset behind the last character map to the text's end. Characters
    // of 1, 2 and 1 UTF-8 bytes give 0, 1, 3, 4.
    textBegins_.push_back(utf8_.size());
}

std::size_t PatternLine::textOffsetOf(std::size_t lineOffset) const
{
    if (!mapped_)
        return lineOffset;
    const auto character = std::lower_bound(characters_.begin(), characters_.end(), lineOffset,
                                            [](const PieceCharacter& c, std::size_t at) { return c.begin < at; });
    return textBegins_[static_cast<std::size_t>(character - characters_.begin())];
}

std::size_t PatternLine::lineOffsetOf(std::size_t textOffset) const
{
    if (!mapped_)
        return textOffset;
    const auto begin = std::lower_bound(textBegins_.begin(), textBegins_.end(), textOffset);
    const auto index = static_cast<std::size_t>(begin - textBegins_.begin());
    return index < characters_.size() ? characters_[index].begin : line_.size();
}

std::size_t PatternLine::boundaryBefore(std::size_t textOffset) const
{
    const std::string_view shown = text();
    std::size_t at = textOffset - 1;
    while (at > 0 && isUtf8Continuation(static_cast<unsigned char>(shown[at])))
        --at;
    return at;
}

std::size_t PatternLine::boundaryAfter(std::size_t textOffset) const
{
    const std::string_view shown = text();
    std::size_t at = textOffset + 1;
    // This may stop at the text's size, which counts as a boundary too.
    while (at < shown.size() && isUtf8Continuation(static_cast<unsigned char>(shown[at])))
        ++at;
    return at;
}

} // namespace qen
