/*
 * Walks a regular expression's text once, left to right, gathering plain characters that stand
 * next to each other, and picks the longest run of at least two. The walk builds a run in current_
 * and moves it to runs_ at each break. requiredLiteral looks at the runs only after read returns
 * true, because those gathered before a false are not required of every match.
 */
#include "search/pattern_literal.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace qen {

namespace {

bool isQuantifier(char c)
{
    return c == '*' || c == '+' || c == '?' || c == '{';
}

// An escaped character that stands for itself.
bool isEscapedLiteral(char c)
{
    // strchr also finds the terminator, so a zero byte is excluded first.
    return c != '\0' && std::strchr(".^$|?*+()[]{}\\/-#&~ ", c) != nullptr;
}

// Under Unicode folding k also matches the Kelvin sign U+212A and s the long s U+017F, so with
// case ignored neither can be looked for as a single ASCII byte.
bool foldsBeyondAscii(char c)
{
    return c == 'k' || c == 'K' || c == 's' || c == 'S';
}

// The pattern's runs of plain characters at its top level, each cut where a
// character may be left out or repeated.
class Runs {
public:
    Runs(const std::string& pattern, CaseMode caseMode) : pattern_(pattern), ignoreCase_(caseMode == CaseMode::Ignore)
    {
    }

    // False where the pattern's text says no run is required.
    bool read()
    {
        int depth = 0;
        for (std::size_t at = 0; at < pattern_.size();) {
            const char c = pattern_[at];
            if (c == '|' && depth == 0)
                return false; // another alternative need not hold the run
            if (c == '(' && at + 1 < pattern_.size() && pattern_[at + 1] == '?')
                return false; // flags may change what a character matches
            if (c == '\\' && at + 1 < pattern_.size() && pattern_[at + 1] == 'Q')
                return false;
            if (c == '[') {
                at = afterClass(at);
                endRun();
                continue;
            }
            if (c == '{') {
                // A count of repetitions, not characters to match.
                const std::size_t close = pattern_.find('}', at);
                at = close == std::string::npos ? pattern_.size() : close + 1;
                endRun();
                continue;
            }
            if (c == '(' || c == ')') {
                depth += c == '(' ? 1 : -1;
                endRun();
                ++at;
                continue;
            }
            std::size_t next = at + 1;
            char literal = 0;
            if (c == '\\') {
                if (next < pattern_.size() && isEscapedLiteral(pattern_[next]))
                    literal = pattern_[next];
                next += 1;
            } else if (static_cast<unsigned char>(c) < 0x80 && (std::isalnum(static_cast<unsigned char>(c)) ||
                                                                std::strchr(" !\"%',:;<=>@_`~&#/-", c) != nullptr)) {
                literal = c;
            }
            const char after = next < pattern_.size() ? pattern_[next] : '\0';
            // A group may be optional or hold alternatives, so characters count only at depth 0.
            const bool usable = literal != 0 && depth == 0 && !(ignoreCase_ && foldsBeyondAscii(literal));
            // ab+cd*ef gives the runs ab, c and ef: b+ needs one b but may repeat it, so the run
            // ends behind b, while d* may match nothing, so the run ends before d.
            if (!usable || (isQuantifier(after) && after != '+')) {
                endRun();
            } else {
                current_ += literal;
                if (after == '+')
                    endRun(); // what follows may come after many of it
            }
            at = next;
        }
        endRun();
        return true;
    }

    const std::vector<std::string>& runs() const { return runs_; }

private:
    std::size_t afterClass(std::size_t at) const
    {
        std::size_t end = at + 1;
        if (end < pattern_.size() && pattern_[end] == '^')
            ++end;
        // A ] directly behind [ or [^ belongs to the class, so []a] ends at its second ].
        if (end < pattern_.size() && pattern_[end] == ']')
            ++end;
        for (; end < pattern_.size() && pattern_[end] != ']'; ++end)
            if (pattern_[end] == '\\')
                ++end;
        // Without a closing bracket this lies beyond the pattern's end, which stops the loop in
        // read.
        return end + 1;
    }

    void endRun()
    {
        if (!current_.empty())
            runs_.push_back(current_);
        current_.clear();
    }

    const std::string& pattern_;
    bool ignoreCase_;
    std::string current_;
    std::vector<std::string> runs_;
};

} // namespace

std::optional<std::string> requiredLiteral(const std::string& pattern, CaseMode caseMode)
{
    Runs runs(pattern, caseMode);
    if (!runs.read())
        return std::nullopt;
    std::optional<std::string> longest;
    // Only a strictly longer run replaces the one held, so of ab, c and ef the first, ab, is kept.
    for (const std::string& run : runs.runs())
        if (!longest || run.size() > longest->size())
            longest = run;
    if (!longest || longest->size() < 2)
        return std::nullopt;
    return longest;
}

} // namespace qen
