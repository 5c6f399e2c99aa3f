/*
 * Loads a listing in full or not at all: the store is emptied first and filled only after the read
 * has ended without error.
 */
#include "viewer/line_store.h"

#include "search/listing_reader.h"

namespace qen {

bool loadListing(const std::string& path, LineStore& store)
{
    store = LineStore{};
    ListingReader reader;
    if (openListing(reader, path) != 0)
        return false;
    std::vector<std::string> lines;
    const int count = loadListingLines(reader, lines, LINE_STORE_SIZE);
    // A failed read drops the lines already gathered.
    const bool readWhole = reader.error() == 0;
    closeListing(reader);
    if (!readWhole)
        return false;
    lines.resize(static_cast<std::size_t>(count));
    store = LineStore(std::move(lines));
    return true;
}

} // namespace qen
