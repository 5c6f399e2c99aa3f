#pragma once
// Whether a listing has a line that holds the term: candidates of the
// matcher, the line around each from the cutter, the line decided by the
// matching rule. The listing is never cut into lines where the term is not.

#include "search/line_cutter.h"
#include "search/matcher.h"

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace qen {

class FileReader;
class ListingSource;

enum class ScanResult {
    Hit,
    NoHit,
    Unreadable, // a read failed before a hit, or it was no regular file after all
};

// The next line of the text cutter holds that holds the term, at or after
// the line start from, which then moves past it; with starts, where the term
// begins in it. None once the text held decides no more lines: from is then
// the line start where deciding goes on when more text comes.
std::optional<CutLine> nextMatchingLine(const LineCutter& cutter, const Matcher& matcher, std::size_t& from,
                                        std::vector<Submatch>* submatches = nullptr);

// Scans listing after listing for what the matcher looks for. Holds one
// cutter, reused from listing to listing, so memory stays flat whatever is
// scanned.
class ListingScanner {
public:
    // A scan gives up, as NoHit, between two blocks once stop is set.
    ListingScanner(std::shared_ptr<const Matcher> matcher, const std::atomic<bool>& stop);

    // Reads the open listing block by block and stops at the first line that
    // holds a term, or, when the matcher wants every term, at the line that
    // holds the last of them still unseen.
    ScanResult scan(ListingSource& file);
    ScanResult scan(FileReader& file);

    // Why the last scan was Unreadable: an errno, or 0 when what was opened
    // turned out not to be a regular file (so not a listing at all).
    int error() const { return cutter_.error(); }

private:
    // Whether the line completes what makes the listing a hit.
    bool decides(const CutLine& line);

    std::shared_ptr<const Matcher> matcher_;
    TermsSeen seen_;
    LineCutter cutter_;
    const std::atomic<bool>& stop_;
};

} // namespace qen
