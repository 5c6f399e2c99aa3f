#pragma once
// The command line of qen-suche, taken apart.

#include "cli/highlighting.h"

#include <optional>
#include <string>
#include <vector>

namespace qen {

// What one call of qen-suche asks for. term is the argument's bytes as given.
struct SearchRequest {
    bool ignoreCase = false;
    bool subdirectories = false;
    bool countOnly = false;
    bool lines = false;         // the lines that hold the term, not only the names
    bool nullAfterName = false; // a NUL ends each name
    bool noMessages = false;    // nothing on standard error about what could not be read
    unsigned threads = 0;       // to search with; 0: as many as suit the machine
    ColourWhen colour = ColourWhen::Auto;
    bool help = false;
    bool version = false;
    std::string term;
    std::string directory = ".";
};

// Either a request or the one line that says what is wrong with the call.
struct ParsedCommandLine {
    std::optional<SearchRequest> request;
    std::string error;
};

// arguments without the program name. Options may stand anywhere before
// "--"; short ones may be grouped ("-ir").
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

// Describes every option.
std::string usageText();

} // namespace qen
