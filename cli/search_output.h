#pragma once
// What qen-suche writes of a run, as the results come: the names of the
// hits, or their lines (through the formatters it gives the engine), in
// colour or not, names ended by line feeds or NULs; with -c only the count
// line at the end. What could not be read goes to standard error.

#include "cli/hit_format.h"
#include "search/listing_formatter.h"
#include "search/search_sink.h"

#include <cstddef>
#include <ostream>

namespace qen {

class OutputStream;
struct SearchRequest;

class SearchOutput : public SearchSink {
public:
    SearchOutput(const SearchRequest& request, bool toTerminal, OutputStream& out, std::ostream& err);

    SinkReply hit(std::string_view path) override;
    SinkReply write(std::string_view bytes) override;
    SinkReply failure(const ReadFailure& failure) override;

    // What makes the lines of a hit into NAME:NUMBER:TEXT, termLength bytes
    // of the term marked in each.
    ListingFormatterFactory lineFormatters(std::size_t termLength) const;

    // Writes what comes at the end (the count line of -c).
    void finish();

    bool anyHit() const { return hits_ > 0 || linesWritten_; }
    bool anythingUnread() const { return anythingUnread_; }

private:
    // Stop once a write has failed: nothing more can go out.
    SinkReply afterWriting();

    const SearchRequest& request_;
    const bool toTerminal_;
    OutputStream& out_;
    std::ostream& err_;
    HitFormat format_;
    std::string text_;
    long long hits_ = 0;
    bool linesWritten_ = false;
    bool anythingUnread_ = false;
};

} // namespace qen
