#include "search/listing_scan.h"

#include "search/listing_source.h"

#include <string_view>
#include <utility>

namespace qen {

std::optional<CutLine> nextMatchingLine(const LineCutter& cutter, const Matcher& matcher, std::size_t& from,
                                        std::vector<Submatch>* submatches)
{
    const char* const text = cutter.text();
    const char* const held = text + cutter.held();
    while (const char* candidate = matcher.candidate(text + from, held)) {
        const std::size_t start = cutter.lineStartOf(static_cast<std::size_t>(candidate - text), from);
        const std::optional<CutLine> line = cutter.lineFrom(start);
        if (!line) {
            from = start;
            return std::nullopt;
        }
        from = line->next;
        // No occurrence begins in the line before its first candidate.
        const auto candidateAt = static_cast<std::size_t>(candidate - text);
        const std::size_t inLine = candidateAt > line->begin ? candidateAt - line->begin : 0;
        if (inLine <= line->length &&
            matcher.lineHolds(std::string_view(text + line->begin, line->length), submatches, inLine))
            return line;
    }
    return std::nullopt;
}

ListingScanner::ListingScanner(std::shared_ptr<const Matcher> matcher, const std::atomic<bool>& stop)
    : matcher_(std::move(matcher)), cutter_(LineNumbers::NotCounted), stop_(stop)
{
}

bool ListingScanner::decides(const CutLine& line)
{
    if (!matcher_->wantsEveryTerm())
        return true;
    matcher_->termsIn(std::string_view(cutter_.text() + line.begin, line.length), seen_);
    return seen_.all();
}

ScanResult ListingScanner::scan(FileReader& file)
{
    FileSource source(file);
    return scan(source);
}

ScanResult ListingScanner::scan(ListingSource& file)
{
    cutter_.restart();
    seen_.reset(matcher_->termCount());
    std::size_t from = 0; // a line start; every line before it is decided
    for (;;) {
        const BlockRead read = cutter_.readFrom(file);
        if (read == BlockRead::Failed)
            return ScanResult::Unreadable;
        while (const auto line = nextMatchingLine(cutter_, *matcher_, from))
            if (decides(*line))
                return ScanResult::Hit;
        if (read == BlockRead::Ended || stop_.load(std::memory_order_relaxed))
            return ScanResult::NoHit;
        cutter_.keepFrom(cutter_.openLineStart(from));
        from = 0;
    }
}

} // namespace qen
