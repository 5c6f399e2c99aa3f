#pragma once
// What a search is asked for besides where it looks.

#include "search/listing_formatter.h"
#include "search/listing_name_rule.h"
#include "search/matcher.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

namespace qen {

struct SearchSettings {
    // What a line must hold, built once for every thread of the search.
    std::shared_ptr<const Matcher> matcher;
    // Threads to search with, the caller's included; 1: the caller's alone.
    unsigned threads = 1;
    // When given, every listing that is a hit is read to its end and the
    // lines that hold a term go through a formatter to the sink
    // (SearchSink::write).
    ListingFormatterFactory formatters;
    // Which lines of a listing the formatter is given.
    LineChoice lines{};
    // Bytes of such output made ahead of what the sink was given, at most:
    // a listing whose lines would pass it is read again once the results
    // come to it.
    std::size_t outputAhead = 24 * 1024 * 1024;
    // Entries of listed directories that wait for the results to come to
    // them, about, beyond which directories the results do not wait for
    // yet are listed only when there is no other work (work_queues.h).
    std::size_t entriesAhead = 64 * 1024;
    // Which files of a directory are listings.
    ListingNameRule listings{};
    // When given, called on the search's threads before each listing is
    // opened, with its name in its directory; a test holds the walk there.
    std::function<void(std::string_view name)> beforeListing{};
};

// The threads a search uses unless told otherwise: as many as this process
// may run on at once.
unsigned defaultSearchThreads();

} // namespace qen
