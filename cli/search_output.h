#pragma once
// What qen-suche writes of a finished run: the count line, the names of the
// hits, or their lines; in colour or not; names ended by line feeds or NULs.

#include <string_view>

namespace qen {

class HitLines;
class HitList;
class OutputStream;
struct SearchRequest;

struct SearchOutput {
    const SearchRequest& request;
    std::string_view term; // as matched
    bool toTerminal;       // standard output is a terminal
};

// Writes the result of the run to out; lines are those of the hits when the
// request asks for them.
void writeSearchResult(const SearchOutput& output, const HitList& hits, const HitLines& lines, OutputStream& out);

} // namespace qen
