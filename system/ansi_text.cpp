/*
 * Compares and upper-cases Windows-1252 byte strings, and splits texts of mixed encoding into
 * characters. For the splitting, utf8SpanOf decides which bytes of a piece read as UTF-8,
 * pieceCharacterAt reads one character by that span, and the walk over a piece takes each
 * character's end as the next start. readName gives every part between separators a span of its
 * own, and cutTo uses its characters to find where a text may end. Nothing is kept between calls.
 */
#include "system/ansi_text.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>

namespace qen {

std::string upperAnsi(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = upperAnsiByte(c);
    return result;
}

// Sorted lists compare long shared prefixes (paths) thousands of times, so
// equal bytes, a word at a time where they can, are passed over without
// upper-casing them.
int compareByUpperAnsi(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i + sizeof(std::uint64_t) <= n && std::memcmp(a.data() + i, b.data() + i, sizeof(std::uint64_t)) == 0)
        i += sizeof(std::uint64_t);
    // Goes on bytewise from the first unequal word or the short tail; 'a' against 'A' differs as a
    // byte but not upper-cased, so the loop continues past it.
    for (; i < n; ++i) {
        if (a[i] == b[i])
            continue;
        const auto x = static_cast<unsigned char>(upperAnsiByte(a[i]));
        const auto y = static_cast<unsigned char>(upperAnsiByte(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

std::size_t commonPrefixLength(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= n; i += sizeof(std::uint64_t)) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a.data() + i, sizeof x);
        std::memcpy(&y, b.data() + i, sizeof y);
        if (x != y)
            break;
    }
    // Finds the exact end inside the word that differed, or in the last bytes too few for a word:
    // with 11 bytes alike and no more, the words reach 8 and this loop 11.
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

bool lessByUpperAnsi(std::string_view a, std::string_view b)
{
    return compareByUpperAnsi(a, b) < 0;
}

namespace {

// The bytes at the piece's end that begin a character the piece cuts short:
// a lead byte with fewer continuation bytes after it than it announces.
std::size_t cutTail(std::string_view piece)
{
    // Three bytes back are enough, as a sequence of four with its lead further back is complete.
    // For a piece ending in E2 82, the lead is found at back 2 and announces 3 bytes, so 2 are
    // cut; after E2 82 AC it is found at back 3 and nothing is.
    for (std::size_t back = 1; back <= 3 && back <= piece.size(); ++back) {
        const auto byte = static_cast<unsigned char>(piece[piece.size() - back]);
        if (isUtf8Continuation(byte))
            continue;
        return byte >= 0xC2 && utf8SequenceLength(byte) > back ? back : 0;
    }
    return 0;
}

} // namespace

bool isUtf8Continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

std::size_t utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

Utf8Span utf8SpanOf(std::string_view piece)
{
    if (isValidUtf8(piece))
        return {0, piece.size()};
    std::size_t begin = 0;
    // A character cut at the front leaves at most three continuation bytes; a fourth makes the
    // piece fail the check below.
    while (begin < 3 && begin < piece.size() && isUtf8Continuation(static_cast<unsigned char>(piece[begin])))
        ++begin;
    // The tail is sought only after begin, so end cannot fall before it. The bytes 82 AC 61 E2 82
    // give begin 2 and end 3: only the 61 is in the span.
    const std::size_t end = piece.size() - cutTail(piece.substr(begin));
    if (begin < end && isValidUtf8(piece.substr(begin, end - begin)))
        return {begin, end};
    return {};
}

PieceCharacter pieceCharacterAt(std::string_view piece, Utf8Span span, std::size_t at)
{
    if (at >= span.begin && at < span.end) {
        std::size_t end = at;
        const auto code = nextUtf8CodePoint(piece.substr(0, span.end), end);
        assert(code); // the span is valid UTF-8 and at begins a character of it
        return {*code, at, end, true};
    }
    return {windows1252ToUnicode(static_cast<unsigned char>(piece[at])), at, at + 1, false};
}

PieceCharacter pieceCharacterBefore(std::string_view piece, Utf8Span span, std::size_t at)
{
    // Steps back to the lead byte only inside the span; outside it each byte is a character, even
    // one that looks like a continuation. Needs at > 0.
    std::size_t begin = at - 1;
    if (begin >= span.begin && begin < span.end)
        while (begin > span.begin && isUtf8Continuation(static_cast<unsigned char>(piece[begin])))
            --begin;
    return pieceCharacterAt(piece, span, begin);
}

namespace {

// Appends the characters of name[begin, end), read as one piece.
void appendPieceOf(std::string_view name, std::size_t begin, std::size_t end, std::vector<PieceCharacter>& characters)
{
    const std::string_view piece = name.substr(begin, end - begin);
    const Utf8Span span = utf8SpanOf(piece);
    for (std::size_t at = 0; at < piece.size();) {
        PieceCharacter character = pieceCharacterAt(piece, span, at);
        // Taken before the shift below, because at counts within the piece while the stored
        // offsets count within name.
        at = character.end;
        character.begin += begin;
        character.end += begin;
        characters.push_back(character);
    }
}

} // namespace

void readPiece(std::string_view piece, std::vector<PieceCharacter>& characters)
{
    characters.clear();
    appendPieceOf(piece, 0, piece.size(), characters);
}

void readName(std::string_view name, std::vector<PieceCharacter>& characters)
{
    characters.clear();
    std::size_t start = 0;
    for (;;) {
        // Without a further separator find_first_of gives npos, which min turns into the end of
        // the name, so the last part is read before the return.
        const std::size_t border = std::min(name.find_first_of("/ ", start), name.size());
        appendPieceOf(name, start, border, characters);
        if (border == name.size())
            return;
        characters.push_back({static_cast<unsigned char>(name[border]), border, border + 1, false});
        start = border + 1;
    }
}

// C0 and C1 controls, and the two separators that would break a row.
bool isControlCharacter(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

std::string decimal(long long value)
{
    return std::to_string(value);
}

std::string cutTo(std::string_view text, std::size_t n)
{
    if (n >= text.size())
        return std::string(text);
    std::vector<PieceCharacter> characters;
    readName(text, characters);
    std::size_t cut = 0;
    for (const PieceCharacter& character : characters) {
        // The characters follow each other without gaps, so the first that ends past n settles the
        // cut: for 61 C3 A9 and n = 2 it is 1. The result is empty when the first character is
        // already too long.
        if (character.end > n)
            break;
        cut = character.end;
    }
    return std::string(text.substr(0, cut));
}

} // namespace qen
