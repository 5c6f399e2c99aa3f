#pragma once
// The command line of qen-suche, taken apart.

#include "cli/highlighting.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qen {

// What one call of qen-suche asks for. term is the argument's bytes as given.
struct SearchRequest {
    bool ignoreCase = false;
    bool wholeWord = false;     // the term stands as a word of its own
    bool subdirectories = false;
    bool countOnly = false;
    bool lines = false;         // the lines that hold the term, not only the names
    bool context = false;        // -A, -B or -C given: groups of lines are set apart
    std::size_t linesBefore = 0; // context lines before and after each of them
    std::size_t linesAfter = 0;
    std::optional<std::uint64_t> maxCount; // matching lines per listing
    bool quiet = false;         // no output; the first hit ends the search
    bool json = false;          // the lines as JSON objects, one a line
    bool nullAfterName = false; // a NUL ends each name
    bool noMessages = false;    // nothing on standard error about what could not be read
    unsigned threads = 0;       // to search with; 0: as many as suit the machine
    ColourWhen colour = ColourWhen::Auto;
    bool help = false;
    bool version = false;
    std::string term;
    // The directories and listings to search, in the order given.
    std::vector<std::string> places = {"."};
};

// Either a request or the one line that says what is wrong with the call.
struct ParsedCommandLine {
    std::optional<SearchRequest> request;
    std::string error;
};

// arguments without the program name. Options may stand anywhere before
// "--"; short ones may be grouped ("-ir"), and one that takes a value takes
// the rest of its group or else the next argument ("-C2", "-C 2").
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

// Describes every option.
std::string usageText();

} // namespace qen
