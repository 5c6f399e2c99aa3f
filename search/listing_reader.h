#pragma once
// Reading a listing by the line rule, line by line or whole.
//
// The line rule: a line feed ends a line and is dropped; a line also ends
// when it holds listingLineLimit bytes; a carriage return that is the last
// byte of a line is removed. A Ctrl-Z that is the file's last byte is the
// end-of-text mark and never text. A last line without a line feed is a
// line, ended by the end of the text. Errors are values, so that a caller
// can skip a listing that cannot be read.

#include "platform/file_reader.h"

#include <cstddef>
#include <string>
#include <vector>

namespace qen {

inline constexpr std::size_t listingLineLimit = 261;
inline constexpr std::size_t listingBlockSize = 2048;
inline constexpr char lineFeed = '\n';
inline constexpr char carriageReturn = '\r';
inline constexpr char endOfTextMark = '\x1A';

// One open listing. Holds true: the unread rest of the file is
// block_[next_, filled_) followed by what the file has not handed over yet;
// fileDone_ once the file reported its end or failed, and error_ is then the
// failure's code.
class ListingReader {
public:
    ListingReader() = default;
    int error() const { return error_; }

private:
    friend int openListing(ListingReader& reader, const std::string& name);
    friend bool listingAtEnd(ListingReader& reader);
    friend int readListingLine(ListingReader& reader, std::string& line);
    friend void closeListing(ListingReader& reader);

    // Makes at least count unread bytes buffered, unless the file ends (or
    // fails) first; tells whether they are there.
    bool buffer(std::size_t count);
    bool atTextEnd();

    FileReader file_;
    char block_[listingBlockSize + 1] = {};
    std::size_t next_ = 0;
    std::size_t filled_ = 0;
    bool fileDone_ = true;
    int error_ = 0;
};

// Opens name (relative to the process's working directory, or absolute) for
// reading. Returns 0, or FATAL_OPEN_FAILED.
int openListing(ListingReader& reader, const std::string& name);

// True when no text is left: the rest is empty or the end-of-text mark alone.
// A read failure also ends the text; error() then tells it.
bool listingAtEnd(ListingReader& reader);

// Reads the next line into line. Returns 0, FATAL_READ_PAST_END when called
// at the end, or FATAL_READ_FAILED.
int readListingLine(ListingReader& reader, std::string& line);

// Closing a reader that is not open does nothing.
void closeListing(ListingReader& reader);

// Reads lines into lines[0], lines[1], ... until capacity lines are stored or
// the text ends, growing lines when it has fewer slots; other slots stay as
// they were. Returns the count; error() tells whether a read failed.
int loadListingLines(ListingReader& reader, std::vector<std::string>& lines, int capacity);

} // namespace qen
