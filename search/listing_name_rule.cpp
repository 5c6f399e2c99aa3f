#include "search/listing_name_rule.h"

#include "search/directory_walk.h"
#include "system/ansi_text.h"
#include "system/dos_pattern.h"

#include <fnmatch.h>

#include <algorithm>

namespace qen {

ListingNameRule::ListingNameRule(const std::vector<std::string>& patterns)
{
    for (const std::string& pattern : patterns) {
        if (pattern.starts_with('!'))
            refused_.push_back(upperAnsi(std::string_view(pattern).substr(1)));
        else
            taken_.push_back(upperAnsi(pattern));
    }
}

bool ListingNameRule::matches(std::string_view name) const
{
    if (taken_.empty() && refused_.empty())
        return matchesDosPattern(name, listingPattern);
    const std::string upper = upperAnsi(name);
    const auto matchesUpper = [&](const std::string& pattern) {
        return ::fnmatch(pattern.c_str(), upper.c_str(), 0) == 0;
    };
    if (std::any_of(refused_.begin(), refused_.end(), matchesUpper))
        return false;
    if (taken_.empty())
        return matchesDosPattern(name, listingPattern);
    return std::any_of(taken_.begin(), taken_.end(), matchesUpper);
}

} // namespace qen
