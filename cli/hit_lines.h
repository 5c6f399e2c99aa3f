#pragma once
// The lines output (-n) of a run: each hit listing read again to its end,
// on several threads, and its lines that hold the term written in the order
// of the hits.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qen {

class OutputStream;
struct HitFormat;

struct HitLinesRequest {
    const std::vector<std::string>& hits; // in output order
    int directoryFd;                      // the searched directory, open
    std::size_t pathStart;                // where in each hit its path relative to it begins
    std::string_view term;                // as matched
    bool matchCase;
    const HitFormat& format;
    unsigned threads;
};

// A hit that could not be read again: the hit, and the errno.
using HitLinesFailure = std::function<void(const std::string& hit, int error)>;

// Writes the lines of every hit to out, stopping at the first failed write.
// failure is told, in the order of the hits and on the calling thread, of
// each hit that could not be read.
void writeHitLines(const HitLinesRequest& request, OutputStream& out, const HitLinesFailure& failure);

} // namespace qen
