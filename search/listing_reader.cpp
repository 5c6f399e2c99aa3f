#include "search/listing_reader.h"

#include "system/fatal_error_codes.h"

namespace qen {

bool ListingReader::nextLineHeld()
{
    // One block may not complete a line, so this repeats until one is held, the file ends or a
    // read fails.
    while (!cutter_.lineFrom(next_)) {
        if (cutter_.fileEnded() || error_ != 0 || !file_.isOpen())
            return false;
        // Drops the lines already handed out; the unread rest then begins at 0, so next_ has to
        // move with it.
        cutter_.keepFrom(next_);
        next_ = 0;
        if (cutter_.readFrom(file_) == BlockRead::Failed)
            error_ = FATAL_READ_FAILED;
    }
    return true;
}

int openListing(ListingReader& reader, const std::string& name)
{
    reader.cutter_.restart();
    reader.next_ = 0;
    reader.error_ = 0;
    if (reader.file_.open(name) != 0) {
        reader.error_ = FATAL_OPEN_FAILED;
        return FATAL_OPEN_FAILED;
    }
    return 0;
}

int readListingLine(ListingReader& reader, std::string& line)
{
    line.clear();
    if (!reader.nextLineHeld())
        return reader.error_ != 0 ? reader.error_ : FATAL_READ_PAST_END;
    const CutLine cut = *reader.cutter_.lineFrom(reader.next_);
    line.assign(reader.cutter_.text() + cut.begin, cut.length);
    reader.next_ = cut.next;
    return 0;
}

void closeListing(ListingReader& reader)
{
    // error_ stays as it was, so error() still tells of a failure after closing.
    reader.file_.close();
    reader.cutter_.restart();
    reader.next_ = 0;
}

int loadListingLines(ListingReader& reader, std::vector<std::string>& lines, int capacity)
{
    int count = 0;
    std::string line;
    // capacity is tested first: with the slots full, no further line is taken from the reader and
    // lost.
    while (count < capacity && readListingLine(reader, line) == 0) {
        if (lines.size() <= static_cast<std::size_t>(count))
            lines.resize(static_cast<std::size_t>(count) + 1);
        lines[static_cast<std::size_t>(count)] = std::move(line);
        ++count;
    }
    return count;
}

} // namespace qen
