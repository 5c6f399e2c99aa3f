#pragma once
// A search of the engine as the tests run it, and what it told its sink.

#include "search/directory_walk.h"
#include "search/search_engine.h"

#include <fcntl.h>
#include <unistd.h>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace qen::test {

inline std::string failureText(const ReadFailure& failure)
{
    return std::string(failure.kind == ReadFailure::Kind::Listing ? "listing " : "directory ") +
           std::string(failure.path) + " " + std::to_string(failure.error);
}

// Every result a search told, one line each, in order; it says stop after
// stopAfter hits.
class RecordingSink : public SearchSink {
public:
    std::vector<std::string> events;
    std::size_t stopAfter = std::numeric_limits<std::size_t>::max();

    SinkReply hit(std::string_view path) override
    {
        events.push_back("hit " + std::string(path));
        return --stopAfter == 0 ? SinkReply::Stop : SinkReply::Continue;
    }
    SinkReply write(std::string_view bytes) override
    {
        events.push_back("write " + std::string(bytes));
        return SinkReply::Continue;
    }
    SinkReply failure(const ReadFailure& failure) override
    {
        events.push_back(failureText(failure));
        return SinkReply::Continue;
    }
};

// Each matching line as NAME:NUMBER, one a line.
class NamingLines : public ListingFormatter {
public:
    void beginListing(std::string_view path, std::string&) override { name_ = path; }
    LinesWanted line(const ShownLine& line, std::string& out) override
    {
        out += name_ + ":" + std::to_string(line.number) + "\n";
        return LinesWanted::More;
    }
    void endListing(std::uint64_t, std::string&) override {}

private:
    std::string name_;
};

inline SearchSettings settingsFor(const std::string& typed, CaseMode caseMode, unsigned threads)
{
    return SearchSettings{fixedTermMatcher(typed, caseMode), threads, {}};
}

// The results of a walk from root (a directory's path without its '/').
inline std::vector<std::string> treeResults(const std::string& root, SearchSettings settings)
{
    RecordingSink sink;
    const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    {
        SearchRun run(std::move(settings), SearchTarget::tree(fd, root + "/"), sink);
        run.work();
    }
    ::close(fd);
    return sink.events;
}

inline std::vector<std::string> treeResults(const std::string& root, const std::string& term,
                                            CaseMode caseMode = CaseMode::Match, unsigned threads = 1)
{
    return treeResults(root, settingsFor(term, caseMode, threads));
}

// The results of a flat search of names in directory.
inline std::vector<std::string> listingResults(const std::string& directory, const std::vector<std::string>& names,
                                               const std::string& term, CaseMode caseMode = CaseMode::Match,
                                               unsigned threads = 1)
{
    RecordingSink sink;
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    {
        SearchRun run(settingsFor(term, caseMode, threads), SearchTarget::listings(fd, names), sink);
        run.work();
    }
    ::close(fd);
    return sink.events;
}

// Only the hits' paths.
inline std::vector<std::string> hitsOf(const std::vector<std::string>& events)
{
    std::vector<std::string> hits;
    for (const std::string& event : events)
        if (event.rfind("hit ", 0) == 0)
            hits.push_back(event.substr(4));
    return hits;
}

} // namespace qen::test
