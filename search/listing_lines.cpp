#include "search/listing_lines.h"

#include "platform/file_reader.h"
#include "search/listing_reader.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace qen {

namespace {

constexpr std::size_t lineBlockSize = 64 * 1024;

// Where every run of this many bytes holds a line feed, no line comes near
// the limit, and each line feed ends exactly one line.
constexpr std::size_t shortLineRun = 128;
static_assert(2 * shortLineRun <= listingLineLimit);

// count is at most shortLineRun, so that no lane of the sums overflows.
std::size_t lineFeedsIn(const char* bytes, std::size_t count)
{
    std::size_t feeds = 0;
    std::size_t i = 0;
#ifdef __SSE2__
    const __m128i feed = _mm_set1_epi8(lineFeed);
    __m128i sums = _mm_setzero_si128(); // each byte lane counts its feeds, as 0 - count
    for (; i + 16 <= count; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        sums = _mm_add_epi8(sums, _mm_cmpeq_epi8(block, feed));
    }
    const __m128i counts = _mm_sad_epu8(_mm_sub_epi8(_mm_setzero_si128(), sums), _mm_setzero_si128());
    feeds = static_cast<std::size_t>(_mm_cvtsi128_si32(counts)) +
            static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(counts, 8)));
#endif
    for (; i < count; ++i)
        feeds += bytes[i] == lineFeed;
    return feeds;
}

// The line feeds in bytes[0, count), which ends with one, when every run of
// shortLineRun bytes from the start holds one (so that each ends exactly one
// line); else 0, and the lines must be cut one by one.
std::size_t lineFeedsIfAllLinesShortOneByOne(const char* bytes, std::size_t count)
{
    std::size_t feeds = 0;
    for (std::size_t at = 0; at < count; at += shortLineRun) {
        const std::size_t inRun = lineFeedsIn(bytes + at, std::min(shortLineRun, count - at));
        if (inRun == 0)
            return 0;
        feeds += inRun;
    }
    return feeds;
}

#if defined(__x86_64__) || defined(__i386__)
// The same, thirty-two bytes a step: byte lanes count the feeds (as 0 minus
// the count) and are summed before they could overflow.
__attribute__((target("avx2"))) std::size_t lineFeedsIfAllLinesShortWithAvx2(const char* bytes, std::size_t count)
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
        const std::size_t inRun = lineFeedsIn(bytes + at, count - at);
        if (inRun == 0)
            return 0;
        feeds += inRun;
    }
    return feeds;
}
#endif

ListingLineCutter::FeedCounter fastestFeedCounter()
{
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx2"))
        return lineFeedsIfAllLinesShortWithAvx2;
#endif
    return lineFeedsIfAllLinesShortOneByOne;
}

} // namespace

ListingLineCutter::ListingLineCutter() : text_(lineBlockSize + listingLineLimit), countFeeds_(fastestFeedCounter()) {}

void ListingLineCutter::restart()
{
    kept_ = 0;
    nextNumber_ = 1;
    letGo_ = 0;
}

bool ListingLineCutter::emitLine(std::size_t begin, std::size_t length, std::size_t next, const LineVisitor& visit)
{
    if (length > 0 && text_[begin + length - 1] == carriageReturn)
        --length;
    return visit(ListingLine{nextNumber_++, begin, length, letGo_ + begin, next - begin - length}, text_.data());
}

std::size_t ListingLineCutter::cutLines(std::size_t filled, bool fileEnded, const LineVisitor& visit)
{
    const char* text = text_.data();
    std::size_t begin = 0;
    for (;;) {
        const std::size_t rest = filled - begin;
        const std::size_t limit = rest < listingLineLimit ? rest : listingLineLimit;
        std::size_t length;
        std::size_t next;
        if (const void* feed = std::memchr(text + begin, lineFeed, limit)) {
            length = static_cast<std::size_t>(static_cast<const char*>(feed) - (text + begin));
            next = begin + length + 1;
        } else if (rest >= listingLineLimit) {
            length = listingLineLimit;
            next = begin + length;
        } else {
            break;
        }
        if (!emitLine(begin, length, next, visit))
            return std::string::npos;
        begin = next;
    }
    if (fileEnded) {
        std::size_t length = filled - begin;
        if (length > 0 && text[begin + length - 1] == endOfTextMark)
            --length;
        if (length > 0 && !emitLine(begin, length, begin + length, visit))
            return std::string::npos;
        begin = filled;
    }
    return begin;
}

void ListingLineCutter::keepFrom(std::size_t rest, std::size_t filled)
{
    letGo_ += rest;
    kept_ = filled - rest;
    std::memmove(text_.data(), text_.data() + rest, kept_);
}

void ListingLineCutter::cut(std::size_t count, bool fileEnded, const LineVisitor& visit)
{
    const std::size_t filled = kept_ + count;
    const std::size_t rest = cutLines(filled, fileEnded, visit);
    keepFrom(rest == std::string::npos ? filled : rest, filled);
}

void ListingLineCutter::pass(std::size_t count)
{
    const std::size_t filled = kept_ + count;
    const char* text = text_.data();
    const void* lastFeed = memrchr(text, lineFeed, filled);
    const std::size_t rest = lastFeed == nullptr ? 0 : static_cast<std::size_t>(static_cast<const char*>(lastFeed) - text) + 1;
    const std::size_t feeds = filled - rest < shortLineRun ? countFeeds_(text, rest) : 0;
    if (feeds == 0) {
        cut(count, false, [](const ListingLine&, const char*) { return true; });
        return;
    }
    nextNumber_ += feeds;
    keepFrom(rest, filled);
}

void MatchedLines::add(const MatchingLine& line)
{
    entries_.push_back({line.number, line.offset, texts_.size(), line.text.size(), line.lineEnd.size(),
                        submatches_.size(), line.submatches.size(), line.kind});
    texts_.append(line.text);
    texts_.append(line.lineEnd);
    submatches_.insert(submatches_.end(), line.submatches.begin(), line.submatches.end());
}

void MatchedLines::append(const MatchedLines& other)
{
    for (std::size_t i = 0; i < other.size(); ++i)
        add(other[i]);
}

void MatchedLines::clear()
{
    texts_.clear();
    submatches_.clear();
    entries_.clear();
}

MatchingLine MatchedLines::operator[](std::size_t index) const
{
    const Entry& entry = entries_[index];
    const std::string_view texts(texts_);
    return {entry.number,
            texts.substr(entry.textBegin, entry.textLength),
            std::span<const Submatch>(submatches_).subspan(entry.submatchesBegin, entry.submatchesCount),
            entry.kind,
            entry.offset,
            texts.substr(entry.textBegin + entry.textLength, entry.endLength)};
}

LineMatcher::LineMatcher(const SearchTerm& term, LineChoice choice) : term_(term), choice_(choice) {}

void LineMatcher::restart()
{
    cutter_.restart();
    done_ = false;
    matches_ = 0;
    afterLeft_ = 0;
    kept_.clear();
}

// The search for the next candidate runs over the rest of the block, so
// lines before it are passed over unread.
bool LineMatcher::holdsTerm(const ListingLine& line, const char* text, std::size_t filled)
{
    if (blockDone_)
        return false;
    const char* const lineStart = text + line.begin;
    if (next_ == nullptr || next_ < lineStart) {
        next_ = term_.findCandidate(lineStart, text + filled);
        if (next_ == nullptr) {
            blockDone_ = true;
            return false;
        }
    }
    if (next_ >= lineStart + line.length)
        return false;
    const std::string_view bytes(lineStart, line.length);
    submatches_.clear();
    for (auto found = term_.firstIn(bytes, static_cast<std::size_t>(next_ - lineStart)); found;
         found = term_.firstIn(bytes, found->end))
        submatches_.push_back(*found);
    return !submatches_.empty();
}

bool LineMatcher::visitLine(const ListingLine& line, const char* text, std::size_t filled, bool fileEnded,
                            const std::function<void(const MatchingLine&)>& visit)
{
    if (done_)
        return false;
    const bool limitReached = choice_.maxMatches && matches_ >= *choice_.maxMatches;
    if (!limitReached && holdsTerm(line, text, filled)) {
        handOverKeptLines(visit);
        visit(MatchingLine{line.number, std::string_view(text + line.begin, line.length), submatches_, LineKind::Match,
                           line.offset, std::string_view(text + line.begin + line.length, line.endLength)});
        ++matches_;
        afterLeft_ = choice_.after;
        done_ = choice_.maxMatches && matches_ >= *choice_.maxMatches && afterLeft_ == 0;
        return !done_;
    }
    if (choice_.wantsContext())
        return visitOtherLine(line, text, visit) && !(blockDone_ && fileEnded && afterLeft_ == 0);
    done_ = limitReached;
    // Once no candidate is left and the file has ended, no line can match.
    return !done_ && !(blockDone_ && fileEnded);
}

bool LineMatcher::visitOtherLine(const ListingLine& line, const char* text,
                                 const std::function<void(const MatchingLine&)>& visit)
{
    const bool limitReached = choice_.maxMatches && matches_ >= *choice_.maxMatches;
    if (afterLeft_ > 0) {
        visit(MatchingLine{line.number, std::string_view(text + line.begin, line.length), {}, LineKind::Context,
                           line.offset, std::string_view(text + line.begin + line.length, line.endLength)});
        done_ = --afterLeft_ == 0 && limitReached;
        return !done_;
    }
    done_ = limitReached;
    if (!done_)
        keepForContext(line, text);
    return !done_;
}

void LineMatcher::keepForContext(const ListingLine& line, const char* text)
{
    if (choice_.before == 0)
        return;
    if (kept_.size() == choice_.before)
        std::rotate(kept_.begin(), kept_.begin() + 1, kept_.end());
    else
        kept_.emplace_back();
    KeptLine& kept = kept_.back();
    kept.number = line.number;
    kept.offset = line.offset;
    kept.bytes.assign(text + line.begin, line.length + line.endLength);
    kept.textLength = line.length;
}

void LineMatcher::handOverKeptLines(const std::function<void(const MatchingLine&)>& visit)
{
    for (const KeptLine& kept : kept_) {
        const std::string_view bytes(kept.bytes);
        visit(MatchingLine{kept.number, bytes.substr(0, kept.textLength), {}, LineKind::Context, kept.offset,
                           bytes.substr(kept.textLength)});
    }
    kept_.clear();
}

int LineMatcher::forEachMatchingLine(FileReader& file, const std::function<void(const MatchingLine&)>& visit)
{
    restart();
    const long long size = file.sizeAtOpen();
    long long read = 0;
    for (;;) {
        const long got = file.read(cutter_.appendAt(), cutter_.room());
        if (got < 0)
            return file.lastError();
        read += got;
        // A file that has handed over the size it had at the open has ended;
        // that saves the read that would say so.
        const bool ended = got == 0 || (size > 0 && read == size);
        // Most listings are read whole by one read; one without the term
        // then needs no cutting at all, and no line of the rest can match.
        // A block without it only has its lines counted, unless lines of
        // context may lie in it: after a match, or before one to come.
        const std::size_t filled = cutter_.kept() + static_cast<std::size_t>(got);
        const char* uncut = cutter_.uncut();
        if (afterLeft_ == 0 && term_.findCandidate(uncut, uncut + filled) == nullptr) {
            if (ended)
                return 0;
            if (choice_.before == 0) {
                cutter_.pass(static_cast<std::size_t>(got));
                continue;
            }
        }
        next_ = nullptr;
        blockDone_ = term_.empty();
        cutter_.cut(static_cast<std::size_t>(got), ended, [&](const ListingLine& line, const char* text) {
            return visitLine(line, text, filled, ended, visit);
        });
        if (ended || done_)
            return 0;
    }
}

ScanResult LineMatcher::gatherAt(int directoryFd, const std::string& name, MatchedLines& lines)
{
    lines.clear();
    error_ = 0;
    FileReader file;
    if (file.openFoundAt(directoryFd, name) != 0) {
        error_ = file.lastError();
        return ScanResult::Unreadable;
    }
    // Its size, and a refusal of what is not a regular file after all.
    if (file.confirmRegular() != 0)
        return ScanResult::Unreadable;
    error_ = forEachMatchingLine(file, [&](const MatchingLine& line) { lines.add(line); });
    if (error_ != 0) {
        lines.clear();
        return ScanResult::Unreadable;
    }
    return lines.size() > 0 ? ScanResult::Hit : ScanResult::NoHit;
}

} // namespace qen
