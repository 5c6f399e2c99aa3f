/*
 * Finds a folded byte string in a range by testing two of its positions first and comparing the
 * whole string only where both pass. The constructor folds the term, picks two positions whose
 * bytes are rare in listings, makes a probe for each and chooses the search function that find()
 * calls. The AVX2 search takes 64 starts a step and leaves the rest to the SSE2 one, which takes
 * 16 and leaves its rest to findOneByOne. Starts are tried in ascending order, so the result is
 * the first match.
 */
#include "search/term_finder.h"

#include "search/vector_paths.h"
#include "system/ansi_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QEN_X86_VECTORS 1
#endif

namespace qen {

namespace {

// Bytes of listings from the most common down: blanks and line ends, the
// digits of line numbers, the capitals of the keywords (PRINT, GOTO, NEXT,
// INPUT ...) and of the usual variables (X, A, I, N), BASIC's punctuation,
// then small letters, which stand in remarks and strings only. Every byte
// not named here is rarer than all of them.
constexpr std::string_view bytesByFrequency =
    " \r\n0123456789ETNIROXASLP=CDUMG$F\"(),;:+HB-*/YW.VKZJQ<>#&'etnirosalpxcdumgfhbywvkzjq!%?[]^_";

constexpr std::array<std::uint8_t, 256> commonness = [] {
    std::array<std::uint8_t, 256> table{};
    // The blank gets 255, the carriage return 254, '0' 252. Bytes not named keep 0, so the
    // constructor prefers them as probes.
    for (std::size_t rank = 0; rank < bytesByFrequency.size(); ++rank)
        table[static_cast<unsigned char>(bytesByFrequency[rank])] = static_cast<std::uint8_t>(255 - rank);
    return table;
}();

constexpr unsigned char foldUtf8Byte(unsigned char byte)
{
    // Unsigned wrapping turns smaller bytes into large values, so one comparison checks both ends
    // of a range. A0 to BE are the last bytes of U+00E0 to U+00FE: C3 A9 becomes C3 89. They are
    // folded after any lead byte, so a match can be looser than the character rule.
    const bool small = static_cast<unsigned char>(byte - 'a') < 26 || static_cast<unsigned char>(byte - 0xA0) < 31;
    return static_cast<unsigned char>(byte & ~(static_cast<unsigned>(small) << 5));
}

unsigned char foldByte(unsigned char byte, ByteFold fold)
{
    switch (fold) {
    case ByteFold::Windows1252: return upperAnsiCode(byte);
    case ByteFold::Utf8: return foldUtf8Byte(byte);
    case ByteFold::None: break;
    }
    return byte;
}

// The byte that folds to a folded one besides itself, if any.
unsigned char otherCaseOf(unsigned char folded, ByteFold fold)
{
    const auto other = static_cast<unsigned char>(folded | 0x20);
    // Setting the bit is not enough: 'A' gives 'a', which folds back, but '@' gives 0x60, which
    // does not, so '@' has no other case.
    return other != folded && foldByte(other, fold) == folded ? other : folded;
}

} // namespace

int commonnessInListings(unsigned char byte)
{
    return commonness[byte];
}

TermFinder::BytePair TermFinder::pairFor(unsigned char termByte) const
{
    return {termByte, otherCaseOf(termByte, fold_)};
}

TermFinder::ByteProbe TermFinder::probeFor(unsigned char termByte) const
{
    // Setting 0x20 sends 0x41 and 0x61 to 0x61 and no other byte there, so one OR and one
    // comparison accept either case. A byte without another case gets bit 0, which keeps its
    // comparison exact.
    const BytePair pair = pairFor(termByte);
    if (pair.byte == pair.otherCase)
        return {0, pair.byte};
    return {0x20, pair.otherCase};
}

bool TermFinder::matchesAt(const char* start) const
{
    // term_ was folded by the constructor, so only the bytes at start are folded here. The caller
    // must leave term_.size() bytes to read.
    switch (fold_) {
    case ByteFold::None: return std::memcmp(start, term_.data(), term_.size()) == 0;
    case ByteFold::Windows1252:
        for (std::size_t i = 0; i < term_.size(); ++i)
            if (upperAnsiByte(start[i]) != term_[i])
                return false;
        return true;
    case ByteFold::Utf8:
        for (std::size_t i = 0; i < term_.size(); ++i)
            if (foldUtf8Byte(static_cast<unsigned char>(start[i])) != static_cast<unsigned char>(term_[i]))
                return false;
        return true;
    }
    return false;
}

const char* findOneByOne(const TermFinder& finder, const char* begin, const char* end)
{
    const std::size_t length = finder.term_.size();
    // The vector searches end here too, and their leftover can be shorter than the term; without
    // this test end - length would lie before begin.
    if (static_cast<std::size_t>(end - begin) < length)
        return nullptr;
    const auto [bit1, value1] = finder.firstProbe_;
    const auto [bit2, value2] = finder.secondProbe_;
    for (const char* start = begin; start <= end - length; ++start) {
        const auto x = static_cast<unsigned char>(start[finder.first_] | bit1);
        const auto y = static_cast<unsigned char>(start[finder.second_] | bit2);
        if (x == value1 && y == value2 && finder.matchesAt(start))
            return start;
    }
    return nullptr;
}

#ifdef QEN_X86_VECTORS

const char* findWithSse2(const TermFinder& finder, const char* begin, const char* end)
{
    const std::size_t length = finder.term_.size();
    if (static_cast<std::size_t>(end - begin) < length)
        return nullptr;
    const char* const last = end - length; // the last start that leaves room for the term
    const __m128i bit1 = _mm_set1_epi8(static_cast<char>(finder.firstProbe_.caseBit));
    const __m128i value1 = _mm_set1_epi8(static_cast<char>(finder.firstProbe_.value));
    const __m128i bit2 = _mm_set1_epi8(static_cast<char>(finder.secondProbe_.caseBit));
    const __m128i value2 = _mm_set1_epi8(static_cast<char>(finder.secondProbe_.value));
    const char* start = begin;
    // All 16 starts must leave room for the term, which also keeps both loads before end. With 20
    // bytes and a term of 3, last is 17: one step covers starts 0 to 15, and 16 and 17 are left
    // over.
    for (; start + 15 <= last; start += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start + finder.first_));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start + finder.second_));
        const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(x, bit1), value1),
                                           _mm_cmpeq_epi8(_mm_or_si128(y, bit2), value2));
        // Bit i stands for start + i, and each round drops the lowest set bit: a mask of 0x28
        // tries start + 3, then start + 5.
        for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(both)); mask != 0; mask &= mask - 1) {
            const char* candidate = start + __builtin_ctz(mask);
            if (finder.matchesAt(candidate))
                return candidate;
        }
    }
    return findOneByOne(finder, start, end);
}

namespace {

struct Avx2Probes {
    __m256i bit1, value1, bit2, value2;
};

// Where, of the 32 starts from at on, both probes pass.
__attribute__((target("avx2"))) inline __m256i avx2Candidates(const Avx2Probes& probes, const char* at,
                                                              std::size_t first, std::size_t second)
{
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + first));
    const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + second));
    return _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(x, probes.bit1), probes.value1),
                            _mm256_cmpeq_epi8(_mm256_or_si256(y, probes.bit2), probes.value2));
}

} // namespace

// The attribute compiles this function for AVX2 whatever the rest is built for, so it must be
// reached only where vectorPath() reports AVX2.
__attribute__((target("avx2"))) const char* findWithAvx2(const TermFinder& finder, const char* begin, const char* end)
{
    const std::size_t length = finder.term_.size();
    if (static_cast<std::size_t>(end - begin) < length)
        return nullptr;
    const char* const last = end - length;
    const Avx2Probes probes{_mm256_set1_epi8(static_cast<char>(finder.firstProbe_.caseBit)),
                            _mm256_set1_epi8(static_cast<char>(finder.firstProbe_.value)),
                            _mm256_set1_epi8(static_cast<char>(finder.secondProbe_.caseBit)),
                            _mm256_set1_epi8(static_cast<char>(finder.secondProbe_.value))};
    const char* start = begin;
    // Two registers a step, tested together: most steps find nothing.
    for (; start + 63 <= last; start += 64) {
        const __m256i low = avx2Candidates(probes, start, finder.first_, finder.second_);
        const __m256i high = avx2Candidates(probes, start + 32, finder.first_, finder.second_);
        const __m256i any = _mm256_or_si256(low, high);
        if (_mm256_testz_si256(any, any))
            continue;
        // Goes through 32 unsigned bits first: a set bit 31 makes the int negative, and widening
        // it directly would set all the bits that belong to high.
        const std::uint64_t lowMask = static_cast<std::uint32_t>(_mm256_movemask_epi8(low));
        const std::uint64_t highMask = static_cast<std::uint32_t>(_mm256_movemask_epi8(high));
        for (std::uint64_t mask = lowMask | (highMask << 32); mask != 0; mask &= mask - 1) {
            const char* candidate = start + __builtin_ctzll(mask);
            if (finder.matchesAt(candidate))
                return candidate;
        }
    }
    return findWithSse2(finder, start, end);
}

#endif

TermFinder::TermFinder(std::string term, ByteFold fold) : term_(std::move(term)), fold_(fold)
{
    // Folding comes first, as pairFor and the ranking below expect folded bytes.
    for (char& byte : term_)
        byte = static_cast<char>(foldByte(static_cast<unsigned char>(byte), fold_));
    // A byte of the term is as common as the commoner of the bytes it stands for.
    const auto commonnessAt = [&](std::size_t i) {
        const BytePair pair = pairFor(static_cast<unsigned char>(term_[i]));
        return std::max(commonness[pair.byte], commonness[pair.otherCase]);
    };
    // A tie keeps the earlier position. In PRINT, P has the lowest value, 232, and becomes the
    // first probe; R with 238 becomes the second.
    for (std::size_t i = 1; i < term_.size(); ++i)
        if (commonnessAt(i) < commonnessAt(first_))
            first_ = i;
    // The second byte differs from the first where the term allows: two
    // equal bytes say little more than one.
    bool secondChosen = false;
    for (std::size_t i = 0; i < term_.size(); ++i) {
        if (i == first_)
            continue;
        // 256 is more than any commonness, so a byte equal to the first loses to every different
        // one: in "ZZ " the blank is chosen over the second Z, common as it is.
        const auto rank = [&](std::size_t at) { return commonnessAt(at) + (term_[at] == term_[first_] ? 256 : 0); };
        if (!secondChosen || rank(i) < rank(second_)) {
            second_ = i;
            secondChosen = true;
        }
    }
    if (!secondChosen)
        second_ = first_;
    if (!term_.empty()) {
        firstProbe_ = probeFor(static_cast<unsigned char>(term_[first_]));
        secondProbe_ = probeFor(static_cast<unsigned char>(term_[second_]));
    }
    find_ = findOneByOne;
#ifdef QEN_X86_VECTORS
    if (vectorPath() == VectorPath::Avx2)
        find_ = findWithAvx2;
    else if (vectorPath() == VectorPath::Sse2)
        find_ = findWithSse2;
#endif
}

const char* TermFinder::find(const char* begin, const char* end) const
{
    // With a length of 0 the searches would also try the start at end and read the byte there.
    if (term_.empty())
        return nullptr;
    return find_(*this, begin, end);
}

} // namespace qen
