#include "search/listing_scan.h"

#include "platform/file_reader.h"
#include "search/listing_reader.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qen {

namespace {

// Most listings fit into one block whole. A larger block would save calls
// into the kernel but no longer stay in the processor's cache between the
// copy the kernel makes into it and the scan that follows: reads of 128 KB
// take three times as long as reads of 64 KB.
constexpr std::size_t scanBlockSize = 64 * 1024;

// A line holds at most listingLineLimit bytes, so a longer term never matches
// and the bytes kept from one block to the next stay bounded by the limit.
constexpr std::size_t longestMatchableTerm = listingLineLimit;

// Bytes after an occurrence that decide whether its last byte is a carriage
// return that the line rule removes: the next byte, and whether that one is
// the file's last.
constexpr std::size_t lookahead = 2;

} // namespace

// The window of the listing at hand. Holds true: data[0, filled) are the
// file's bytes from offset start on, as they are; lineStart is the offset of
// the first byte of the physical line that is open at data[0]; starts below
// searchFrom are decided.
struct ListingScanner::ScanWindow {
    std::vector<char> data = std::vector<char>(scanBlockSize + longestMatchableTerm + lookahead);
    std::uint64_t start = 0;
    std::size_t filled = 0;
    std::uint64_t lineStart = 0;
    std::size_t searchFrom = 0;
    bool fileEnded = false;

    void reset()
    {
        start = lineStart = 0;
        filled = searchFrom = 0;
        fileEnded = false;
    }
};

namespace {

} // namespace

ListingScanner::ListingScanner(std::string term, bool matchCase)
    : finder_(std::move(term), matchCase), window_(std::make_unique<ScanWindow>())
{
}

ListingScanner::~ListingScanner() = default;

namespace {

// Whether the occurrence of term at data[at] lies inside one line of the
// line rule. The caller has made sure that the occurrence ends inside the
// text and, unless the file has ended, that lookahead bytes follow it.
struct Occurrence {
    const char* data;
    std::size_t filled;
    std::uint64_t windowStart;
    std::uint64_t lineStartBeforeWindow;
    bool fileEnded;
    std::size_t textEnd; // where the text ends in the window once the file has ended

    bool insideOneLine(std::size_t at, std::size_t length) const
    {
        const std::size_t end = at + length;
        if (std::memchr(data + at, lineFeed, length) != nullptr)
            return false;
        const std::uint64_t lineStart = physicalLineStart(at);
        const std::uint64_t absolute = windowStart + at;
        const std::uint64_t pieceStart = absolute - (absolute - lineStart) % listingLineLimit;
        const std::uint64_t pieceLimit = pieceStart + listingLineLimit;
        if (windowStart + end > pieceLimit)
            return false;
        if (data[end - 1] != carriageReturn)
            return true;
        return !(windowStart + end == pieceLimit || endsText(end) || data[end] == lineFeed);
    }

    std::uint64_t physicalLineStart(std::size_t at) const
    {
        const void* feed = memrchr(data, lineFeed, at);
        if (feed == nullptr)
            return lineStartBeforeWindow;
        return windowStart + static_cast<std::size_t>(static_cast<const char*>(feed) - data) + 1;
    }

    bool endsText(std::size_t end) const
    {
        return fileEnded && end >= textEnd;
    }

    // A Ctrl-Z that is the file's last byte is the end-of-text mark, unless
    // it completes a piece of its line and so is text.
    std::size_t textEndOnceEnded() const
    {
        if (filled == 0 || data[filled - 1] != endOfTextMark)
            return filled;
        const std::size_t mark = filled - 1;
        const std::uint64_t column = windowStart + mark - physicalLineStart(mark);
        return column % listingLineLimit == listingLineLimit - 1 ? filled : mark;
    }
};

// Whether what was read can be trusted to come from a regular file. A file
// opened by openFoundAt is of unknown size, and most listings end within
// their first read, so its type is learnt only once a read filled the block
// or a second one brought bytes: a device that slipped in is refused there,
// before it could be read on and on.
bool fromRegularFile(FileReader& file, std::size_t got, std::uint64_t readBefore)
{
    if (file.sizeAtOpen() >= 0 || got == 0)
        return true;
    return (got < scanBlockSize && readBefore == 0) || file.confirmRegular() == 0;
}

// Whether the file has ended once it has handed over `read` bytes in all, got
// of them by the last read. Only a read of nothing tells the end: network and
// FUSE file systems hand over fewer bytes than asked for in the middle of a
// file. A file that has handed over the size it had at the open has ended,
// which saves the read that would say so.
bool endedAfter(const FileReader& file, std::size_t got, std::uint64_t read)
{
    const long long size = file.sizeAtOpen();
    if (got == 0)
        return true;
    return size > 0 && read == static_cast<std::uint64_t>(size);
}

} // namespace

ScanResult ListingScanner::scan(const std::string& path)
{
    FileReader file;
    error_ = 0;
    if (file.openFound(path) != 0) {
        error_ = file.lastError();
        return ScanResult::Unreadable;
    }
    return scanOpened(file);
}

ScanResult ListingScanner::scanAt(int directoryFd, const std::string& name)
{
    FileReader file;
    error_ = 0;
    if (file.openFoundAt(directoryFd, name) != 0) {
        error_ = file.lastError();
        return ScanResult::Unreadable;
    }
    return scanOpened(file);
}

ScanResult ListingScanner::scanOpened(FileReader& file)
{
    ScanWindow& window = *window_;
    window.reset();
    const std::size_t termLength = finder_.size();
    const bool matchable = termLength > 0 && termLength <= longestMatchableTerm;
    char* const data = window.data.data();
    for (;;) {
        const long got = file.read(data + window.filled, scanBlockSize);
        if (got < 0 || !fromRegularFile(file, static_cast<std::size_t>(got), window.start + window.filled)) {
            error_ = file.lastError();
            return ScanResult::Unreadable;
        }
        window.filled += static_cast<std::size_t>(got);
        window.fileEnded = endedAfter(file, static_cast<std::size_t>(got), window.start + window.filled);

        if (matchable) {
            Occurrence occurrence{data, window.filled, window.start, window.lineStart, window.fileEnded, 0};
            if (window.fileEnded)
                occurrence.textEnd = occurrence.textEndOnceEnded();
            // Starts up to decideEnd - termLength can be decided now.
            const std::size_t decideEnd = window.fileEnded ? occurrence.textEnd
                                                           : (window.filled >= lookahead ? window.filled - lookahead : 0);
            while (window.searchFrom + termLength <= decideEnd) {
                const char* found = finder_.find(data + window.searchFrom, data + decideEnd);
                if (found == nullptr) {
                    window.searchFrom = decideEnd - termLength + 1;
                    break;
                }
                const auto at = static_cast<std::size_t>(found - data);
                if (occurrence.insideOneLine(at, termLength))
                    return ScanResult::Hit;
                window.searchFrom = at + 1;
            }
        } else {
            window.searchFrom = window.filled;
        }
        if (window.fileEnded)
            return ScanResult::NoHit;
        // Keep only the undecided tail; remember where its line began.
        const std::size_t drop = window.searchFrom;
        if (const void* feed = memrchr(data, lineFeed, drop))
            window.lineStart = window.start + static_cast<std::size_t>(static_cast<const char*>(feed) - data) + 1;
        std::memmove(data, data + drop, window.filled - drop);
        window.filled -= drop;
        window.start += drop;
        window.searchFrom = 0;
    }
}

ScanResult scanListing(const std::string& path, std::string_view term, bool matchCase)
{
    ListingScanner scanner{std::string(term), matchCase};
    return scanner.scan(path);
}

} // namespace qen
