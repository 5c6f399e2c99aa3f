#pragma once
// The viewer's line store: the first lines of one listing, in file order.

#include <string>
#include <vector>

namespace qen {

constexpr int MAX_LINE_INDEX = 5000;
constexpr int LINE_STORE_SIZE = MAX_LINE_INDEX + 1;

// Holds at most LINE_STORE_SIZE lines; every index that the load did not
// fill, past the store's end or below 0 included, reads as an empty line.
class LineStore {
public:
    LineStore() = default;
    // Keeps the first LINE_STORE_SIZE of the given lines.
    explicit LineStore(std::vector<std::string> lines);

    int lineCount() const { return static_cast<int>(lines_.size()); }
    const std::string& lineAt(int index) const;

private:
    std::vector<std::string> lines_;
};

// Reads the listing at path into a fresh store by the listing reader's line
// rule. False, with the store left empty, when the listing cannot be opened
// or read.
bool loadListing(const std::string& path, LineStore& store);

} // namespace qen
