#pragma once
// The lines that hold the term of every hit of a run (-n), kept beside the
// hit list in the order the hits were added.

#include "search/listing_lines.h"

#include <cstddef>
#include <vector>

namespace qen {

class HitLines {
public:
    // The lines of the next hit added to the hit list.
    void add(const MatchedLines& lines)
    {
        lines_.append(lines);
        ends_.push_back(lines_.size());
    }

    // The lines of the index-th hit added are [begin(index), end(index)).
    std::size_t begin(std::size_t index) const { return index == 0 ? 0 : ends_[index - 1]; }
    std::size_t end(std::size_t index) const { return ends_[index]; }
    MatchingLine operator[](std::size_t line) const { return lines_[line]; }

private:
    MatchedLines lines_;
    std::vector<std::size_t> ends_;
};

} // namespace qen
