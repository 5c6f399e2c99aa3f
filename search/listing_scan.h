#pragma once
// Whether a listing has a line that contains the term, by the line rule of
// listing_reader.h and findTerm, without cutting the listing into lines.

#include "search/term_finder.h"

#include <memory>
#include <string>
#include <string_view>

namespace qen {

class FileReader;

enum class ScanResult {
    Hit,
    NoHit,
    Unreadable, // could not be opened, or a read failed before a hit
};

// Scans listings for one term. The term is taken as the search holds it:
// when case is ignored it is already upper-cased (upperAnsi), and each line
// is upper-cased before it is matched (here: folded inside the comparison).
// Holds one window of the listing at hand, reused from listing to listing,
// so memory stays flat whatever is scanned.
class ListingScanner {
public:
    ListingScanner(std::string term, bool matchCase);
    ~ListingScanner();
    ListingScanner(const ListingScanner&) = delete;
    ListingScanner& operator=(const ListingScanner&) = delete;

    // Reads the listing block by block and stops at the first hit. The path
    // is one just found as a regular file (FileReader::openFound); anything
    // else is Unreadable, and nothing blocks.
    ScanResult scan(const std::string& path);
    // The same for a file just found by name in the open directory
    // directoryFd (WalkedFile), without resolving a path.
    ScanResult scanAt(int directoryFd, const std::string& name);

    // Why the last scan was Unreadable: an errno, or 0 when what was found
    // turned out not to be a regular file (so not a listing at all).
    int error() const { return error_; }

private:
    struct ScanWindow;
    ScanResult scanOpened(FileReader& file);

    TermFinder finder_;
    std::unique_ptr<ScanWindow> window_;
    int error_ = 0;
};

ScanResult scanListing(const std::string& path, std::string_view term, bool matchCase);

} // namespace qen
