#include "search/line_cutter.h"

#include "search/listing_source.h"
#include "search/vector_paths.h"
#include "system/file_reader.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace qen {

namespace {

// Most listings fit into one block whole. A larger block would save calls
// into the kernel but no longer stay in the processor's cache between the
// copy the kernel makes into it and the search that follows: reads of
// 128 KB take three times as long as reads of 64 KB.
constexpr std::size_t blockSize = 64 * 1024;

// Where every run of this many bytes holds a line feed, no line comes near
// the limit, and each line feed ends exactly one line.
constexpr std::size_t shortLineRun = 128;
static_assert(2 * shortLineRun <= listingLineLimit);

// The line feeds in bytes[0, count), sixteen bytes a step with SSE2 (when
// the build has it) or one at a time. count is at most shortLineRun, so that
// no lane of the sums overflows.
template <VectorPath path>
std::size_t lineFeedsIn(const char* bytes, std::size_t count)
{
    std::size_t feeds = 0;
    std::size_t i = 0;
#ifdef __SSE2__
    if constexpr (path != VectorPath::Plain) {
        const __m128i feed = _mm_set1_epi8(lineFeed);
        __m128i sums = _mm_setzero_si128(); // each byte lane counts its feeds, as 0 - count
        for (; i + 16 <= count; i += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            sums = _mm_add_epi8(sums, _mm_cmpeq_epi8(block, feed));
        }
        const __m128i counts = _mm_sad_epu8(_mm_sub_epi8(_mm_setzero_si128(), sums), _mm_setzero_si128());
        feeds = static_cast<std::size_t>(_mm_cvtsi128_si32(counts)) +
                static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(counts, 8)));
    }
#endif
    for (; i < count; ++i)
        feeds += bytes[i] == lineFeed;
    return feeds;
}

// The line feeds in bytes[0, count), which ends with one, when every run of
// shortLineRun bytes from the start holds one (so that each ends exactly one
// line); else 0, and the lines must be cut one by one.
template <VectorPath path>
std::size_t lineFeedsIfAllLinesShortOneByOne(const char* bytes, std::size_t count)
{
    std::size_t feeds = 0;
    for (std::size_t at = 0; at < count; at += shortLineRun) {
        const std::size_t inRun = lineFeedsIn<path>(bytes + at, std::min(shortLineRun, count - at));
        if (inRun == 0)
            return 0;
        feeds += inRun;
    }
    return feeds;
}

#if defined(__x86_64__) || defined(__i386__)
// One bit for each of the 32 bytes from bytes that is a line feed.
__attribute__((target("avx2"))) unsigned lineFeedBitsAt(const char* bytes)
{
    const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
    return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(block, _mm256_set1_epi8(lineFeed))));
}

// The line feeds in bytes[at, count), count at least 32, thirty-two bytes a
// step; the last step reads the 32 bytes before count and counts only those
// not counted yet. The ranges between two matching lines are short, so
// that this tail takes much of their time.
__attribute__((target("avx2,popcnt"))) std::size_t lineFeedsInTailWithAvx2(const char* bytes, std::size_t at,
                                                                           std::size_t count)
{
    std::size_t feeds = 0;
    for (; at + 32 <= count; at += 32)
        feeds += static_cast<std::size_t>(__builtin_popcount(lineFeedBitsAt(bytes + at)));
    if (at < count)
        feeds += static_cast<std::size_t>(
            __builtin_popcount(lineFeedBitsAt(bytes + count - 32) >> (32 - (count - at))));
    return feeds;
}

// The same, thirty-two bytes a step: byte lanes count the feeds (as 0 minus
// the count) and are summed before they could overflow.
__attribute__((target("avx2,popcnt"))) std::size_t lineFeedsIfAllLinesShortWithAvx2(const char* bytes,
                                                                                    std::size_t count)
{
    static_assert(shortLineRun % 32 == 0);
    const __m256i feed = _mm256_set1_epi8(lineFeed);
    const __m256i zero = _mm256_setzero_si256();
    __m256i lanes = zero;
    __m256i sums = zero;
    std::size_t runsInLanes = 0;
    std::size_t at = 0;
    for (; at + shortLineRun <= count; at += shortLineRun) {
        __m256i run = zero;
        for (std::size_t i = 0; i < shortLineRun; i += 32)
            run = _mm256_add_epi8(
                run, _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at + i)), feed));
        if (_mm256_testz_si256(run, run))
            return 0;
        lanes = _mm256_add_epi8(lanes, run);
        // A lane gains at most shortLineRun / 32 a run.
        if (++runsInLanes == 255 / (shortLineRun / 32)) {
            sums = _mm256_add_epi64(sums, _mm256_sad_epu8(_mm256_sub_epi8(zero, lanes), zero));
            lanes = zero;
            runsInLanes = 0;
        }
    }
    sums = _mm256_add_epi64(sums, _mm256_sad_epu8(_mm256_sub_epi8(zero, lanes), zero));
    std::size_t feeds = static_cast<std::size_t>(_mm256_extract_epi64(sums, 0) + _mm256_extract_epi64(sums, 1) +
                                                 _mm256_extract_epi64(sums, 2) + _mm256_extract_epi64(sums, 3));
    if (at < count) {
        const std::size_t inRun = count < 32 ? lineFeedsIn<VectorPath::Sse2>(bytes + at, count - at)
                                             : lineFeedsInTailWithAvx2(bytes, at, count);
        if (inRun == 0)
            return 0;
        feeds += inRun;
    }
    return feeds;
}
#endif

using FeedCounter = std::size_t (*)(const char* bytes, std::size_t count);

FeedCounter chosenFeedCounter()
{
#if defined(__x86_64__) || defined(__i386__)
    if (vectorPath() == VectorPath::Avx2)
        return lineFeedsIfAllLinesShortWithAvx2;
#endif
    if (vectorPath() == VectorPath::Plain)
        return lineFeedsIfAllLinesShortOneByOne<VectorPath::Plain>;
    return lineFeedsIfAllLinesShortOneByOne<VectorPath::Sse2>;
}

const FeedCounter countFeeds = chosenFeedCounter();

// Whether what was read can be trusted to come from a regular file. A file
// opened by name in its directory is of unknown size, and most listings end
// within their first read, so its type is learnt only once a read filled
// what was asked or a second one brought bytes.
bool fromRegularFile(ListingSource& file, std::size_t got, std::size_t asked, std::uint64_t readBefore)
{
    if (file.sizeAtOpen() >= 0 || got == 0)
        return true;
    return (got < asked && readBefore == 0) || file.confirmRegular() == 0;
}

} // namespace

LineCutter::LineCutter(LineNumbers numbers) : text_(blockSize + listingLineLimit), numbers_(numbers) {}

void LineCutter::restart()
{
    // A long line grew the buffer: let it go once its listing is done.
    if (text_.size() > 4 * (blockSize + listingLineLimit)) {
        text_.assign(blockSize + listingLineLimit, '\0');
        text_.shrink_to_fit();
    }
    held_ = textEnd_ = decidable_ = 0;
    fileEnded_ = false;
    readInAll_ = 0;
    letGo_ = 0;
    error_ = 0;
    numberedAt_ = 0;
    numberAtMark_ = 1;
}

BlockRead LineCutter::readFrom(FileReader& file)
{
    FileSource source(file);
    return readFrom(source);
}

BlockRead LineCutter::readFrom(ListingSource& file)
{
    if (fileEnded_)
        return BlockRead::Ended;
    const std::size_t asked = room();
    const long got = file.read(appendAt(), asked);
    if (got < 0 || !fromRegularFile(file, static_cast<std::size_t>(got), asked, readInAll_)) {
        error_ = file.lastError();
        return BlockRead::Failed;
    }
    readInAll_ += static_cast<std::uint64_t>(got);
    // Only a read of nothing tells the end: network and FUSE file systems
    // hand over fewer bytes than asked for in the middle of a file. A file
    // that has handed over the size it had at the open has ended, which
    // saves the read that would say so.
    const long long size = file.sizeAtOpen();
    const bool ended = got == 0 || (size > 0 && readInAll_ == static_cast<std::uint64_t>(size));
    appended(static_cast<std::size_t>(got), ended);
    return ended ? BlockRead::Ended : BlockRead::Read;
}

void LineCutter::appended(std::size_t count, bool fileEnded)
{
    assert(!fileEnded_ && count <= room());
    held_ += count;
    fileEnded_ = fileEnded;
    if (fileEnded)
        textEnd_ = textEndOnceEnded();
    decidable_ = decidableEnd();
}

std::size_t LineCutter::decidableEnd() const
{
    if (numbers_ != LineNumbers::ByLineFeeds || fileEnded_)
        return held_;
    const void* feed = memrchr(text_.data(), lineFeed, held_);
    return feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - text_.data()) + 1 : 0;
}

// A Ctrl-Z that is the file's last byte is the end-of-text mark, unless it
// completes a piece of its line and so is text.
std::size_t LineCutter::textEndOnceEnded() const
{
    if (held_ == 0 || text_[held_ - 1] != endOfTextMark)
        return held_;
    const std::size_t mark = held_ - 1;
    return lineStartOf(mark, 0) + listingLineLimit - 1 == mark ? held_ : mark;
}

std::optional<CutLine> LineCutter::lineFrom(std::size_t begin) const
{
    return cutFrom(begin, listingLineLimit);
}

// A line of at most `most` bytes: up to a line feed, the limit, or the end
// of the text once the file has ended.
std::optional<CutLine> LineCutter::cutFrom(std::size_t begin, std::size_t most) const
{
    assert(begin <= held_ && textEnd_ <= held_);
    const std::size_t end = fileEnded_ ? textEnd_ : decidable_;
    if (begin >= end)
        return std::nullopt;
    const char* const text = text_.data();
    const std::size_t rest = end - begin;
    std::size_t length;
    std::size_t next;
    if (const void* feed = std::memchr(text + begin, lineFeed, std::min(rest, most))) {
        length = static_cast<std::size_t>(static_cast<const char*>(feed) - (text + begin));
        next = begin + length + 1;
    } else if (rest >= most) {
        length = most;
        next = begin + most;
    } else if (fileEnded_) {
        length = rest;
        next = end;
    } else {
        return std::nullopt;
    }
    if (length > 0 && text[begin + length - 1] == carriageReturn)
        --length;
    return CutLine{begin, length, next};
}

std::size_t LineCutter::lineStartOf(std::size_t at, std::size_t from) const
{
    assert(from <= at && at <= held_);
    const char* const text = text_.data();
    std::size_t start = from;
    if (const void* feed = memrchr(text + from, lineFeed, at - from))
        start = static_cast<std::size_t>(static_cast<const char*>(feed) - text) + 1;
    return start + (at - start) / listingLineLimit * listingLineLimit;
}

std::optional<CutLine> LineCutter::fileLineFrom(std::size_t begin) const
{
    return cutFrom(begin, std::numeric_limits<std::size_t>::max());
}

std::size_t LineCutter::fileLineStartOf(std::size_t at, std::size_t from) const
{
    assert(from <= at && at <= held_);
    const char* const text = text_.data();
    const void* feed = memrchr(text + from, lineFeed, at - from);
    return feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - text) + 1 : from;
}

std::uint64_t LineCutter::lineFeedsBetween(std::size_t from, std::size_t to) const
{
    if (from == to)
        return 0;
    if (text_[to - 1] == lineFeed)
        if (const std::size_t feeds = countFeeds(text_.data() + from, to - from))
            return feeds;
    return static_cast<std::uint64_t>(std::count(text_.data() + from, text_.data() + to, lineFeed));
}

std::uint64_t LineCutter::linesBetween(std::size_t from, std::size_t to) const
{
    if (from == to)
        return 0;
    if (text_[to - 1] == lineFeed)
        if (const std::size_t feeds = countFeeds(text_.data() + from, to - from))
            return feeds;
    std::uint64_t lines = 0;
    for (std::size_t at = from; at < to; ++lines) {
        const std::optional<CutLine> line = lineFrom(at);
        assert(line && line->next <= to);
        at = line->next;
    }
    return lines;
}

std::uint64_t LineCutter::numberOf(std::size_t begin)
{
    assert(numbers_ != LineNumbers::NotCounted && numberedAt_ <= begin && begin <= held_);
    numberAtMark_ += numbers_ == LineNumbers::ByLineFeeds ? lineFeedsBetween(numberedAt_, begin)
                                                          : linesBetween(numberedAt_, begin);
    numberedAt_ = begin;
    return numberAtMark_;
}

void LineCutter::keepFrom(std::size_t lineStart)
{
    assert(lineStart <= held_ && !fileEnded_);
    assert(numbers_ == LineNumbers::ByLineFeeds || held_ - lineStart < listingLineLimit);
    if (numbers_ != LineNumbers::NotCounted) {
        numberOf(lineStart);
        numberedAt_ = 0;
    }
    std::memmove(text_.data(), text_.data() + lineStart, held_ - lineStart);
    held_ -= lineStart;
    letGo_ += lineStart;
    decidable_ = numbers_ == LineNumbers::ByLineFeeds ? 0 : held_;
    // A whole line kept may take more than the room a block needs.
    if (text_.size() - held_ < blockSize)
        text_.resize(held_ + blockSize);
}

} // namespace qen
