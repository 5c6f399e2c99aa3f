#pragma once
// What qen-suche writes of a finished run: the count line, the names of the
// hits, or their lines; in colour or not; names ended by line feeds or NULs.

#include <functional>
#include <string>
#include <string_view>

namespace qen {

class HitList;
class OutputStream;
struct SearchRequest;

struct SearchOutput {
    const SearchRequest& request;
    std::string_view term; // as matched
    int directoryFd;       // DIRECTORY, open: what a bare name is relative to
    unsigned threads;
    bool toTerminal;       // standard output is a terminal
};

// Writes the result of the run to out. unreadable is told of a hit that could
// not be read again for its lines, with the errno.
void writeSearchResult(const SearchOutput& output, const HitList& hits, OutputStream& out,
                       const std::function<void(const std::string& hit, int error)>& unreadable);

} // namespace qen
