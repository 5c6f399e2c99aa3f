#pragma once
// Reading a listing line by line or whole, by the line rule (line_cutter.h),
// for the viewer. Errors are values, so that a caller can skip a listing
// that cannot be read.

#include "search/line_cutter.h"
#include "system/file_reader.h"

#include <string>
#include <vector>

namespace qen {

// One open listing. Holds true: the unread rest of the file is the cutter's
// text from next_ on, followed by what the file has not handed over yet;
// error_ is the failure's code once one happened.
class ListingReader {
public:
    ListingReader() : cutter_(LineNumbers::NotCounted) {}
    int error() const { return error_; }

private:
    friend int openListing(ListingReader& reader, const std::string& name);
    friend int readListingLine(ListingReader& reader, std::string& line);
    friend void closeListing(ListingReader& reader);

    // Makes the cutter hold the whole next line; false when the text has
    // ended (or a read failed) before one.
    bool nextLineHeld();

    FileReader file_;
    LineCutter cutter_;
    std::size_t next_ = 0;
    int error_ = 0;
};

// Opens name (relative to the process's working directory, or absolute) for
// reading. Returns 0, or FATAL_OPEN_FAILED.
int openListing(ListingReader& reader, const std::string& name);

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
