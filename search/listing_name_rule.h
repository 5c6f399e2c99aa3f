#pragma once
// Which file names are listings: by default those that match "*.LST" by
// DOS rules; else those that match one of the given shell patterns
// (fnmatch) and none of those given with a '!' before them. Letter case is
// ignored as the DOS rule ignores it (upperAnsi, on both sides).

#include <string>
#include <string_view>
#include <vector>

namespace qen {

// The listings that a search looks at, by DOS rules, so in any letter case.
inline constexpr const char* listingPattern = "*.LST";

class ListingNameRule {
public:
    ListingNameRule() = default;
    // Each pattern "GLOB" takes names in, "!GLOB" keeps names out; with none
    // that takes names in, "*.LST" does.
    explicit ListingNameRule(const std::vector<std::string>& patterns);

    bool matches(std::string_view name) const;

private:
    std::vector<std::string> taken_; // upperAnsi forms
    std::vector<std::string> refused_;
};

} // namespace qen
