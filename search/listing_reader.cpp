#include "search/listing_reader.h"

#include "platform/fatal_error_codes.h"

#include <cstring>

namespace qen {

bool ListingReader::buffer(std::size_t count)
{
    while (filled_ - next_ < count && !fileDone_) {
        if (next_ > 0) {
            std::memmove(block_, block_ + next_, filled_ - next_);
            filled_ -= next_;
            next_ = 0;
        }
        const long got = file_.read(block_ + filled_, listingBlockSize - filled_ + 1);
        if (got < 0)
            error_ = FATAL_READ_FAILED;
        if (got <= 0)
            fileDone_ = true;
        else
            filled_ += static_cast<std::size_t>(got);
    }
    return filled_ - next_ >= count;
}

bool ListingReader::atTextEnd()
{
    if (!buffer(1))
        return true;
    return block_[next_] == endOfTextMark && !buffer(2);
}

int openListing(ListingReader& reader, const std::string& name)
{
    reader.next_ = reader.filled_ = 0;
    reader.error_ = 0;
    if (reader.file_.open(name) != 0) {
        reader.fileDone_ = true;
        reader.error_ = FATAL_OPEN_FAILED;
        return FATAL_OPEN_FAILED;
    }
    reader.fileDone_ = false;
    return 0;
}

bool listingAtEnd(ListingReader& reader)
{
    return reader.atTextEnd() || reader.error_ != 0;
}

int readListingLine(ListingReader& reader, std::string& line)
{
    line.clear();
    if (reader.atTextEnd())
        return reader.error_ != 0 ? reader.error_ : FATAL_READ_PAST_END;
    while (line.size() < listingLineLimit) {
        // The byte that completes a piece is text whatever it is, so a
        // Ctrl-Z there is no end-of-text mark.
        const bool completesPiece = line.size() + 1 == listingLineLimit;
        if (completesPiece ? !reader.buffer(1) : reader.atTextEnd())
            break;
        const char byte = reader.block_[reader.next_++];
        if (byte == lineFeed)
            break;
        line.push_back(byte);
    }
    if (reader.error_ != 0)
        return reader.error_;
    if (!line.empty() && line.back() == carriageReturn)
        line.pop_back();
    return 0;
}

void closeListing(ListingReader& reader)
{
    reader.file_.close();
    reader.next_ = reader.filled_ = 0;
    reader.fileDone_ = true;
}

int loadListingLines(ListingReader& reader, std::vector<std::string>& lines, int capacity)
{
    int count = 0;
    std::string line;
    while (count < capacity && !listingAtEnd(reader)) {
        if (readListingLine(reader, line) != 0)
            break;
        if (lines.size() <= static_cast<std::size_t>(count))
            lines.resize(static_cast<std::size_t>(count) + 1);
        lines[static_cast<std::size_t>(count)] = line;
        ++count;
    }
    return count;
}

} // namespace qen
