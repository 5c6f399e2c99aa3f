#pragma once
// Where the results of a search go. The engine never knows what a sink
// does with them: the window lists hits, qen-suche prints them.

#include <string_view>

namespace qen {

// Something the search could not read.
struct ReadFailure {
    enum class Kind { Listing, Directory };
    Kind kind;
    // As the caller would show it: a listing as its hit would read, a
    // directory as the walk names it, without a trailing '/'.
    std::string_view path;
    int error; // errno
};

// What a sink answers the search after each result.
enum class SinkReply { Continue, Stop };

// Given the results in result order (platform/result_order.h; of equal
// paths, the one the walk on one thread meets first), one call at a time,
// on whichever of the search's threads delivers them. Stop ends the
// search: nothing more comes.
class SearchSink {
public:
    virtual ~SearchSink() = default;

    // A listing with a line that holds the term: its path, or the name as
    // given to a flat search.
    virtual SinkReply hit(std::string_view path) = 0;
    // A listing searched without a hit.
    virtual SinkReply noHit(std::string_view) { return SinkReply::Continue; }
    // Bytes the listing formatters made (search_settings.h), each listing's
    // before its hit.
    virtual SinkReply write(std::string_view) { return SinkReply::Continue; }
    virtual SinkReply failure(const ReadFailure&) { return SinkReply::Continue; }
};

} // namespace qen
