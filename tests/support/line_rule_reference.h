#pragma once
// The line rule and the matching rule as written, byte by byte and line by
// line, with nothing of the engine's: the reference its one line cutter, its
// scanner and its search for matching lines are held against.

#include "system/ansi_text.h"
#include "tests/support/matching_reference.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qen::test {

// The lines of a listing of the given bytes. Before each line the end test:
// nothing left, or a lone Ctrl-Z. A line takes byte after byte until a line
// feed (dropped) or 261 bytes; at the end of the file the line ends too, and
// a Ctrl-Z that is the file's last byte is not taken unless it would be the
// 261st byte of the line. Then one carriage return at its end goes.
inline std::vector<std::string> referenceLines(std::string_view bytes)
{
    constexpr std::size_t limit = 261;
    std::vector<std::string> lines;
    std::size_t at = 0;
    const std::size_t n = bytes.size();
    while (!(at == n || (at + 1 == n && bytes[at] == '\x1A'))) {
        std::string line;
        while (at < n) {
            if (at + 1 == n && bytes[at] == '\x1A' && line.size() + 1 < limit) {
                ++at;
                break;
            }
            const char byte = bytes[at++];
            if (byte == '\n')
                break;
            line.push_back(byte);
            if (line.size() == limit)
                break;
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A line and the term as matched (upper-cased when case is ignored), both
// read as the viewer shows them: the offsets where the term begins in the
// line, each found after the end of the one before (matching_reference.h).
inline std::vector<std::size_t> referenceStarts(const std::string& line, const std::string& term, bool matchCase)
{
    std::vector<std::size_t> starts;
    for (const auto& [begin, end] : referenceOccurrences(line, referenceTermText(term), {!matchCase, false}))
        starts.push_back(begin);
    return starts;
}

// The lines that hold the term, as NUMBER:TEXT@START,START...
inline std::vector<std::string> referenceMatchingLines(std::string_view bytes, const std::string& term, bool matchCase)
{
    std::vector<std::string> matching;
    const std::vector<std::string> lines = referenceLines(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::size_t> starts = referenceStarts(lines[i], term, matchCase);
        if (starts.empty())
            continue;
        std::string text = std::to_string(i + 1) + ":" + lines[i] + "@";
        for (std::size_t s = 0; s < starts.size(); ++s)
            text += (s > 0 ? "," : "") + std::to_string(starts[s]);
        matching.push_back(text);
    }
    return matching;
}

inline bool referenceHit(std::string_view bytes, const std::string& term, bool matchCase)
{
    for (const std::string& line : referenceLines(bytes))
        if (!referenceStarts(line, term, matchCase).empty())
            return true;
    return false;
}

} // namespace qen::test
