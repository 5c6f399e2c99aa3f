/*
 * Decides where a line holds a search term, by characters rather than bytes. The constructor reads
 * the term as characters, folds them when case is ignored, and builds from them the byte forms a
 * line could contain. A search looks for those bytes first: for an ASCII term a byte match is
 * already an occurrence, while for other terms it only tells where comparing by characters may
 * start. standsAsWord then accepts or refuses each occurrence, and a refusal sends the search on
 * to a later start.
 */
#include "search/search_term.h"

#include "search/earliest_find.h"
#include "search/word_characters.h"
#include "system/ansi_text.h"
#include "system/windows1252.h"

#include <algorithm>

namespace qen {

namespace {

std::u32string charactersOf(std::string_view text)
{
    std::u32string characters;
    // The choice is made for the whole text: one invalid sequence makes every byte Windows-1252.
    // The single byte E9 is not valid UTF-8 and becomes U+00E9; the bytes C3 A9 are valid and give
    // the same character.
    if (!isValidUtf8(text)) {
        for (const char byte : text)
            characters.push_back(windows1252ToUnicode(static_cast<unsigned char>(byte)));
        return characters;
    }
    for (std::size_t at = 0; at < text.size();)
        characters.push_back(*nextUtf8CodePoint(text, at));
    return characters;
}

std::optional<std::string> windows1252Form(const std::u32string& characters)
{
    std::string bytes;
    for (const char32_t code : characters) {
        const auto byte = unicodeToWindows1252(code);
        if (!byte)
            return std::nullopt;
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

std::string utf8Form(const std::u32string& characters)
{
    std::string bytes;
    for (const char32_t code : characters)
        appendUtf8(bytes, code);
    return bytes;
}

// The character next to an occurrence, looked up in the line's reading only
// when the byte there is not ASCII.
template <class Lookup>
char32_t neighbour(std::string_view line, std::size_t byteAt, std::optional<Utf8Span>& span, Lookup lookup)
{
    const auto byte = static_cast<unsigned char>(line[byteAt]);
    if (byte < 0x80)
        return byte;
    // The caller keeps span, so asking for both sides of an occurrence works out the line's
    // reading once at most.
    if (!span)
        span = utf8SpanOf(line);
    return lookup(*span);
}

} // namespace

std::string termText(std::string_view bytes)
{
    return utf8Form(charactersOf(bytes));
}

char32_t upperAnsiCharacter(char32_t code)
{
    // Without the bound the cast would cut larger codes down to a byte: U+0161 would become 0x61
    // and turn into 'A'.
    return code < 0x100 ? upperAnsiCode(static_cast<unsigned char>(code)) : code;
}

SearchTerm::SearchTerm(std::string_view text, CaseMode caseMode, TermExtent extent)
    : characters_(charactersOf(text)), caseMode_(caseMode), extent_(extent)
{
    // Taken before the loop below folds characters_ in place, so text() keeps the case as given.
    text_ = utf8Form(characters_);
    const bool ignoreCase = caseMode_ == CaseMode::Ignore;
    for (char32_t& code : characters_) {
        if (ignoreCase)
            code = upperAnsiCharacter(code);
        ascii_ = ascii_ && code < 0x80;
    }
    matchedText_ = utf8Form(characters_);
    if (characters_.empty())
        return;
    // With case matched, U+00E9 gives the forms E9 and C3 A9, so longestForm_ is 2. A character
    // that Windows-1252 lacks leaves only the UTF-8 form.
    const auto windows1252 = windows1252Form(characters_);
    if (windows1252)
        forms_.emplace_back(*windows1252, ignoreCase ? ByteFold::Windows1252 : ByteFold::None);
    if (!ascii_)
        forms_.emplace_back(utf8Form(characters_), ignoreCase ? ByteFold::Utf8 : ByteFold::None);
    for (const TermFinder& form : forms_)
        longestForm_ = std::max(longestForm_, form.size());
}

const char* SearchTerm::findCandidate(const char* begin, const char* end) const
{
    if (forms_.size() == 1)
        return forms_.front().find(begin, end);
    return earliestFind(
        forms_, begin, end,
        [](const TermFinder& form, const char* from, const char* to) { return form.find(from, to); },
        [](const TermFinder& form) { return form.size() - 1; });
}

std::optional<Submatch> SearchTerm::firstIn(std::string_view line, std::size_t from) const
{
    if (characters_.empty() || from > line.size())
        return std::nullopt;
    return ascii_ ? asciiOccurrence(line, from) : textOccurrence(line, from);
}

// ASCII bytes are the same characters in either reading, so the term's one
// form is found as bytes.
std::optional<Submatch> SearchTerm::asciiOccurrence(std::string_view line, std::size_t from) const
{
    const TermFinder& form = forms_.front();
    const char* const end = line.data() + line.size();
    // Goes on one byte after the start of a refused match, not after its end, because matches can
    // overlap. For the whole word "A A" in "XA A A", the match at 1 has X before it, but the one
    // at 3, which shares an A with it, stands.
    for (const char* at = form.find(line.data() + from, end); at != nullptr; at = form.find(at + 1, end)) {
        const auto begin = static_cast<std::size_t>(at - line.data());
        const Submatch occurrence{begin, begin + form.size()};
        if (standsAsWord(line, occurrence))
            return occurrence;
    }
    return std::nullopt;
}

std::optional<Submatch> SearchTerm::textOccurrence(std::string_view line, std::size_t from) const
{
    const char* const candidate = findCandidate(line.data() + from, line.data() + line.size());
    if (candidate == nullptr)
        return std::nullopt;
    std::vector<PieceCharacter> reading;
    readPiece(line, reading);
    const auto start = static_cast<std::size_t>(candidate - line.data());
    const std::size_t length = characters_.size();
    // A candidate can fall inside a character: the byte A9, the Windows-1252 form of U+00A9, is
    // also the second byte of C3 A9. Comparing then starts at the next character.
    auto first = std::find_if(reading.begin(), reading.end(),
                              [&](const PieceCharacter& c) { return c.begin >= start; });
    const bool ignoreCase = caseMode_ == CaseMode::Ignore;
    // Counts the characters left, not the bytes, and so keeps std::equal within the reading.
    for (; reading.end() - first >= static_cast<std::ptrdiff_t>(length); ++first) {
        // The characters of an occurrence beyond ASCII are read one way: the
        // bytes of a character that a line's split cut off are not joined
        // to UTF-8 beyond ASCII beside them. ASCII reads alike both ways.
        std::optional<bool> utf8;
        const bool same = std::equal(characters_.begin(), characters_.end(), first,
                                     [&](char32_t code, const PieceCharacter& c) {
                                         if (c.code >= 0x80 && utf8.value_or(c.utf8) != c.utf8)
                                             return false;
                                         if (c.code >= 0x80)
                                             utf8 = c.utf8;
                                         return code == (ignoreCase ? upperAnsiCharacter(c.code) : c.code);
                                     });
        if (!same)
            continue;
        const Submatch occurrence{first->begin, (first + static_cast<std::ptrdiff_t>(length) - 1)->end};
        if (standsAsWord(line, occurrence))
            return occurrence;
    }
    return std::nullopt;
}

bool SearchTerm::standsAsWord(std::string_view line, Submatch occurrence) const
{
    if (extent_ == TermExtent::Anywhere)
        return true;
    std::optional<Utf8Span> span;
    // The line's start and end count as word borders; the two tests also keep the neighbour
    // lookups inside the line.
    if (occurrence.begin > 0) {
        const char32_t before = neighbour(line, occurrence.begin - 1, span, [&](Utf8Span s) {
            return pieceCharacterBefore(line, s, occurrence.begin).code;
        });
        if (isWordCharacter(before))
            return false;
    }
    if (occurrence.end < line.size()) {
        const char32_t after = neighbour(line, occurrence.end, span,
                                         [&](Utf8Span s) { return pieceCharacterAt(line, s, occurrence.end).code; });
        if (isWordCharacter(after))
            return false;
    }
    return true;
}

} // namespace qen
