/*
 * Matches a name against a DOS pattern in one pass without recursion, then tries once more without
 * a final ".*" when the name has no dot.
 */
#include "system/dos_pattern.h"

#include "system/ansi_text.h"

namespace qen {

namespace {

bool sameLetter(char a, char b)
{
    return upperAnsiByte(a) == upperAnsiByte(b);
}

// Classic wildcard match with one backtracking point for the last '*'.
bool globMatch(std::string_view name, std::string_view pattern)
{
    std::size_t n = 0, p = 0;
    std::size_t starPattern = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        // Tested before the letters, so a '*' in the pattern is a wildcard even where the name
        // holds a '*' too.
        if (p < pattern.size() && pattern[p] == '*') {
            starPattern = p++;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || sameLetter(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starPattern != std::string_view::npos) {
            // Lets the last '*' take one more character and retries behind it: "aab" against "*ab"
            // fails at the second 'a', then matches from there.
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left over match the empty rest.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool matchesDosPattern(std::string_view name, std::string_view pattern)
{
    // Without this, "*" would match an empty name.
    if (name.empty())
        return false;
    if (globMatch(name, pattern))
        return true;
    // DOS: "NAME.*" also takes a name that has no extension at all.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" && name.find('.') == std::string_view::npos)
        return globMatch(name, pattern.substr(0, pattern.size() - 2));
    return false;
}

bool hasWildcards(std::string_view text)
{
    return text.find_first_of("*?") != std::string_view::npos;
}

} // namespace qen
