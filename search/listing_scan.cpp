#include "search/listing_scan.h"

#include "platform/file_reader.h"
#include "search/listing_reader.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qen {

namespace {

constexpr std::size_t scanBlockSize = 64 * 1024;

// A line holds at most listingLineLimit bytes, so a longer term never matches
// and the bytes kept from one block to the next stay bounded by the limit.
constexpr std::size_t longestMatchableTerm = listingLineLimit;

// Bytes after an occurrence that decide whether its last byte is a carriage
// return that the line rule removes: the next byte, and whether that one is
// the file's last.
constexpr std::size_t lookahead = 2;

// upperAnsi on one byte, without branches, so that the loop below runs on
// whole vector registers.
inline unsigned char upperByte(unsigned char byte)
{
    const bool small = static_cast<unsigned char>(byte - 'a') < 26 || static_cast<unsigned char>(byte - 0xE0) < 31;
    return static_cast<unsigned char>(byte & ~(static_cast<unsigned>(small) << 5));
}

void upperInPlace(char* bytes, std::size_t count)
{
    auto* p = reinterpret_cast<unsigned char*>(bytes);
    constexpr std::size_t stride = 64;
    std::size_t i = 0;
    for (; i + stride <= count; i += stride)
        for (std::size_t j = 0; j < stride; ++j)
            p[i + j] = upperByte(p[i + j]);
    for (; i < count; ++i)
        p[i] = upperByte(p[i]);
}

// How common a byte is in listings, low for rare ones: letters by their
// frequency in text, then digits and BASIC punctuation, line ends and blanks
// most common of all.
int commonness(unsigned char byte)
{
    static constexpr char lettersByFrequency[] = "ETAOINSHRDLCUMWFGYPBVKJXQZ";
    if (byte == ' ' || byte == '\r' || byte == '\n')
        return 100;
    const unsigned char capital = (byte >= 'a' && byte <= 'z') ? static_cast<unsigned char>(byte - 0x20) : byte;
    for (int rank = 0; lettersByFrequency[rank] != 0; ++rank)
        if (lettersByFrequency[rank] == capital)
            return 90 - 2 * rank;
    if ((byte >= '0' && byte <= '9') || std::strchr("\"=(),;:$+-*/.", byte) != nullptr)
        return 60;
    return byte >= 0x80 ? 10 : 5;
}

// Finds the term by looking for its rarest byte with memchr and comparing
// the whole term around each candidate, so most bytes are passed over at
// memchr's speed. Finds every occurrence, in order.
class TermFinder {
public:
    TermFinder(std::string_view term, std::size_t rare) : term_(term), rare_(rare) {}

    static std::size_t rarestByteOf(std::string_view term)
    {
        std::size_t rare = 0;
        for (std::size_t i = 1; i < term.size(); ++i)
            if (commonness(static_cast<unsigned char>(term[i])) < commonness(static_cast<unsigned char>(term[rare])))
                rare = i;
        return rare;
    }

    // The first occurrence that lies wholly in [begin, end), or nullptr.
    const char* find(const char* begin, const char* end) const
    {
        if (static_cast<std::size_t>(end - begin) < term_.size())
            return nullptr;
        const char* candidate = begin + rare_;
        const char* const last = end - term_.size() + rare_;
        while (candidate <= last) {
            const void* found = std::memchr(candidate, term_[rare_], static_cast<std::size_t>(last - candidate) + 1);
            if (found == nullptr)
                return nullptr;
            const char* start = static_cast<const char*>(found) - rare_;
            if (std::memcmp(start, term_.data(), term_.size()) == 0)
                return start;
            candidate = static_cast<const char*>(found) + 1;
        }
        return nullptr;
    }

private:
    std::string_view term_;
    std::size_t rare_;
};

} // namespace

// The window of the listing at hand. Holds true: data[0, filled) are the
// file's bytes from offset start on (upper-cased when case is ignored);
// lineStart is the offset of the first byte of the physical line that is
// open at data[0]; starts below searchFrom are decided.
struct ListingScanner::Buffer {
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
    : term_(std::move(term)), matchCase_(matchCase), rareByte_(TermFinder::rarestByteOf(term_)),
      buffer_(std::make_unique<Buffer>())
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
    Buffer& w = *buffer_;
    w.reset();
    const std::size_t termLength = term_.size();
    const bool matchable = termLength > 0 && termLength <= longestMatchableTerm;
    const TermFinder finder(term_, rareByte_);
    for (;;) {
        const long got = file.read(w.data.data() + w.filled, scanBlockSize);
        if (got < 0 || !fromRegularFile(file, static_cast<std::size_t>(got), w.start + w.filled)) {
            error_ = file.lastError();
            return ScanResult::Unreadable;
        }
        if (!matchCase_)
            upperInPlace(w.data.data() + w.filled, static_cast<std::size_t>(got));
        w.filled += static_cast<std::size_t>(got);
        w.fileEnded = endedAfter(file, static_cast<std::size_t>(got), w.start + w.filled);

        if (matchable) {
            Occurrence occurrence{w.data.data(), w.filled, w.start, w.lineStart, w.fileEnded, 0};
            if (w.fileEnded)
                occurrence.textEnd = occurrence.textEndOnceEnded();
            // Starts up to decideEnd - termLength can be decided now.
            const std::size_t decideEnd =
                w.fileEnded ? occurrence.textEnd : (w.filled >= lookahead ? w.filled - lookahead : 0);
            while (w.searchFrom + termLength <= decideEnd) {
                const char* found = finder.find(w.data.data() + w.searchFrom, w.data.data() + decideEnd);
                if (found == nullptr) {
                    w.searchFrom = decideEnd - termLength + 1;
                    break;
                }
                const auto at = static_cast<std::size_t>(found - w.data.data());
                if (occurrence.insideOneLine(at, termLength))
                    return ScanResult::Hit;
                w.searchFrom = at + 1;
            }
        } else {
            w.searchFrom = w.filled;
        }
        if (w.fileEnded)
            return ScanResult::NoHit;
        // Keep only the undecided tail; remember where its line began.
        const std::size_t drop = w.searchFrom;
        if (const void* feed = memrchr(w.data.data(), lineFeed, drop))
            w.lineStart = w.start + static_cast<std::size_t>(static_cast<const char*>(feed) - w.data.data()) + 1;
        std::memmove(w.data.data(), w.data.data() + drop, w.filled - drop);
        w.filled -= drop;
        w.start += drop;
        w.searchFrom = 0;
    }
}

ScanResult scanListing(const std::string& path, std::string_view term, bool matchCase)
{
    ListingScanner scanner{std::string(term), matchCase};
    return scanner.scan(path);
}

} // namespace qen
