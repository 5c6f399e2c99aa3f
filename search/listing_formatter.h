#pragma once
// What a search makes of the matching lines of its hits (qen-suche -n): a
// formatter turns the lines of one listing into bytes. The engine gives each
// of its threads a formatter of its own, hands it a listing's lines as the
// listing is read, and writes what it made in result order.

#include "search/listing_lines.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace qen {

class ListingFormatter {
public:
    virtual ~ListingFormatter() = default;

    // Before the first matching line of a listing; path as its hit reads.
    virtual void beginListing(std::string_view path, std::string& out) = 0;
    // Each matching line, in file order. NoMore ends the listing's reading
    // (the lines after it are not looked at).
    virtual LinesWanted line(const ShownLine& line, std::string& out) = 0;
    // After the last matching line of the listing; bytesRead of it were read.
    virtual void endListing(std::uint64_t bytesRead, std::string& out) = 0;
    // For a listing searched without a line to hand over.
    virtual void listingWithoutLines(std::uint64_t /*bytesRead*/) {}
};

// Makes the formatter of one search thread.
using ListingFormatterFactory = std::function<std::unique_ptr<ListingFormatter>()>;

} // namespace qen
