#pragma once
// The term of a search and the rule of where a line holds it. A line is read
// by the display rule (utf8SpanOf): as UTF-8 where it is valid UTF-8, else as
// Windows-1252. The term is text; a line holds it where its characters stand
// in the line's reading, those beyond ASCII all read the same way (so its
// bytes are the term's UTF-8 or its Windows-1252 ones). When case is ignored, both sides are upper-cased
// character by character by the upperAnsi rule (a-z and U+00E0-U+00FE lose
// bit 0x20), whatever the reading; every other character matches only
// itself. A whole word has no letter, digit or '_' (isWordCharacter) right
// before or after it.

#include "search/term_finder.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qen {

enum class CaseMode { Match, Ignore };
inline CaseMode caseModeFor(bool matchCase)
{
    return matchCase ? CaseMode::Match : CaseMode::Ignore;
}
enum class TermExtent { Anywhere, WholeWord };

// Where a line holds the term: the bytes [begin, end) of the line.
struct Submatch {
    std::size_t begin;
    std::size_t end;
    bool operator==(const Submatch&) const = default;
};

// Holds true: characters_ is the term read as text and upper-cased when case
// is ignored; forms_ holds a finder for each byte form the term can take in
// a line (its Windows-1252 bytes when it has them, its UTF-8 bytes when they
// differ), so a line without any of them cannot hold the term. A term of
// ASCII alone has the one form, the same in both readings.
class SearchTerm {
public:
    // text is UTF-8 where it is valid UTF-8 and else Windows-1252, as a line
    // of a listing is read.
    SearchTerm(std::string_view text, CaseMode caseMode, TermExtent extent = TermExtent::Anywhere);

    // The term as given, in UTF-8.
    const std::string& text() const { return text_; }
    // The term as matched, in UTF-8: upper-cased when case is ignored.
    const std::string& matchedText() const { return matchedText_; }
    bool empty() const { return characters_.empty(); }
    // The most bytes an occurrence can take: the longest byte form.
    std::size_t longestForm() const { return longestForm_; }

    // The first place in [begin, end) where one of the byte forms stands,
    // folded as the case rule says, or nullptr. Every occurrence of the term
    // begins at such a place; not every place is an occurrence.
    const char* findCandidate(const char* begin, const char* end) const;

    // The first occurrence in line that begins at byte from or later.
    std::optional<Submatch> firstIn(std::string_view line, std::size_t from = 0) const;
    bool isIn(std::string_view line) const { return firstIn(line).has_value(); }

private:
    std::optional<Submatch> asciiOccurrence(std::string_view line, std::size_t from) const;
    std::optional<Submatch> textOccurrence(std::string_view line, std::size_t from) const;
    bool standsAsWord(std::string_view line, Submatch occurrence) const;

    std::string text_;
    std::string matchedText_;
    std::u32string characters_;
    CaseMode caseMode_;
    TermExtent extent_;
    bool ascii_ = true;
    std::vector<TermFinder> forms_;
    std::size_t longestForm_ = 0;
};

// A term given as bytes as UTF-8 text: read as a line is, UTF-8 where it is
// valid UTF-8, else Windows-1252.
std::string termText(std::string_view bytes);

// A character upper-cased by the upperAnsi rule.
char32_t upperAnsiCharacter(char32_t code);

} // namespace qen
