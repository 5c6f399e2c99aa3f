#pragma once
// Finding a term in a block of listing bytes, fast: a prefilter looks for
// two bytes of the term at once, sixteen or thirty-two places per step, and
// only where both stand is the whole term compared. Letter case, when it is
// ignored, is folded inside the comparisons; the block is never changed.

#include <cstddef>
#include <string>
#include <string_view>

namespace qen {

// How common a byte is in Qen-Basic listings, higher for more common ones:
// blanks, line ends, line numbers and the letters of the keywords first, and
// also the variable letters such as X that stand on nearly every line.
int commonnessInListings(unsigned char byte);

// How the bytes of a block are folded before they are compared with the
// term: not at all; by upperAnsi; or, for a term in UTF-8, the ASCII small
// letters and the bytes 0xA0-0xBE lose bit 0x20. After the lead byte 0xC3
// those bytes are the small letters of U+00E0-U+00FE in UTF-8, and so fold
// as upperAnsi folds them in Windows-1252; after other lead bytes the fold
// joins characters the term does not join, which the line's confirmation
// then turns away.
enum class ByteFold { None, Windows1252, Utf8 };

// Holds true: term is folded as the block's bytes are; first and second are the positions in it of the two bytes the
// prefilter looks for, the rarest in listings; each has a probe that every
// byte of a block matching it passes (and, for a letter whose case is
// ignored, a few bytes more, which the whole comparison then turns away).
class TermFinder {
public:
    // term is folded here as the block's bytes are.
    TermFinder(std::string term, ByteFold fold);

    std::size_t size() const { return term_.size(); }

    // The first occurrence of the term that lies wholly in [begin, end), or
    // nullptr. Called again from one past an occurrence, it finds the next.
    const char* find(const char* begin, const char* end) const;

private:
    // The bytes of a block that match a byte of the term.
    struct BytePair {
        unsigned char byte;
        unsigned char otherCase; // == byte when no fold joins another to it
    };
    // A block's byte x passes when (x | caseBit) == value: with caseBit
    // 0x20 both cases of a letter pass in one comparison.
    struct ByteProbe {
        unsigned char caseBit;
        unsigned char value;
    };
    using FindFunction = const char* (*)(const TermFinder&, const char*, const char*);

    friend const char* findWithSse2(const TermFinder&, const char*, const char*);
    friend const char* findWithAvx2(const TermFinder&, const char*, const char*);
    friend const char* findOneByOne(const TermFinder&, const char*, const char*);

    bool matchesAt(const char* start) const;
    BytePair pairFor(unsigned char termByte) const;
    ByteProbe probeFor(unsigned char termByte) const;

    std::string term_;
    ByteFold fold_;
    std::size_t first_ = 0;
    std::size_t second_ = 0;
    ByteProbe firstProbe_{};
    ByteProbe secondProbe_{};
    FindFunction find_ = nullptr;
};

} // namespace qen
