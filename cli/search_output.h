#pragma once
// What qen-suche writes of a run, as the results come: the names of the
// listings with hits (or, with -L, without), their lines (through the
// formatters it gives the engine) as grep, rg --vimgrep or rg --json write
// them, in colour or not, names ended by line feeds or NULs; with -c only
// the count line at the end, with --json the summary. What could not be
// read goes to standard error. One output serves every place of the call,
// one search after the other.

#include "cli/hit_format.h"
#include "cli/listing_writers.h"
#include "search/listing_formatter.h"
#include "search/search_sink.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

namespace qen {

class OutputStream;
struct SearchRequest;

class SearchOutput : public SearchSink {
public:
    SearchOutput(const SearchRequest& request, bool toTerminal, OutputStream& out, std::ostream& err);

    // Names the hits and the messages of the place searched next.
    void namePlace(HitNaming naming) { naming_ = std::move(naming); }

    SinkReply hit(std::string_view path) override;
    SinkReply noHit(std::string_view path) override;
    SinkReply write(std::string_view bytes) override;
    SinkReply failure(const ReadFailure& failure) override;

    // What makes the lines of the hits of the place searched next, when
    // lines are asked for.
    ListingFormatterFactory lineFormatters();

    // Writes what comes at the end: the count line of -c, the summary of
    // --json, with the time the run took.
    void finish(std::uint64_t elapsedNanoseconds);

    // Whether something was found that makes the status 0: a hit, or with
    // -L a listing without one. These three may be asked from any thread.
    bool anyHit() const;
    bool anythingUnread() const { return anythingUnread_.load(std::memory_order_relaxed); }
    // Whether a quiet search has had its hit: no place more is searched.
    bool quietHit() const { return quietHit_.load(std::memory_order_relaxed); }

private:
    // Stop once a write has failed: nothing more can go out.
    SinkReply afterWriting();
    SinkReply writeName(std::string_view path);

    const SearchRequest& request_;
    const bool toTerminal_;
    OutputStream& out_;
    std::ostream& err_;
    HitFormat format_;
    HitNaming naming_;
    std::string name_;
    std::string text_;
    // Written by the one thread that the results come through, and read
    // by the watch of the reader too (reader_watch.h).
    std::atomic<long long> hits_{0};
    std::atomic<long long> withoutHit_{0};
    std::atomic<bool> linesWritten_{false};
    std::atomic<bool> anythingUnread_{false};
    std::atomic<bool> quietHit_{false};
    JsonTotals totals_;
};

} // namespace qen
