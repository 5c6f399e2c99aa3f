#pragma once
// A listing for the viewer's tests, and the lines a page text holds, so that
// a test compares a page line by line with the listing it was built from.

#include <map>
#include <string>
#include <vector>

namespace qen::test {

// lineCount lines "zeile i"; the lines in special hold their own text.
struct Listing {
    int lineCount = 0;
    std::map<int, std::string> special;

    // Empty outside the listing, as the viewer shows such a line.
    std::string line(int index) const
    {
        if (index < 0 || index >= lineCount)
            return {};
        const auto found = special.find(index);
        return found != special.end() ? found->second : "zeile " + std::to_string(index);
    }
    // line(first) to line(last), both included.
    std::vector<std::string> lines(int first, int last) const
    {
        std::vector<std::string> range;
        for (int index = first; index <= last; ++index)
            range.push_back(line(index));
        return range;
    }
    std::vector<std::string> lines() const { return lines(0, lineCount - 1); }
    // The file: every line ended by CR LF.
    std::string bytes() const
    {
        std::string text;
        for (const std::string& each : lines())
            text += each + "\r\n";
        return text;
    }
};

// The text cut at each CR LF. A rest that no CR LF ends comes last, marked,
// so that it never passes for a line.
inline std::vector<std::string> linesOfPage(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    if (start < text.size())
        lines.push_back("<not ended by CR LF> " + text.substr(start));
    return lines;
}

} // namespace qen::test
