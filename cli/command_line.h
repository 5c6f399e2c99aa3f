#pragma once
// The command line of qen-suche, taken apart by getopt_long from the table
// of options (command_options.h).

#include "cli/highlighting.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qen {

// What is written of the hits.
enum class OutputMode {
    Names,        // the names of the listings with hits (also -l)
    NamesWithout, // -L: the names of the listings without
    Count,        // -c: "Gefunden: " and the number of hits
    CountLines,   // --count-lines: NAME:COUNT of every listing
    Lines,        // -n: NAME:NUMBER:TEXT, numbered as the viewer numbers
    Vimgrep,      // NAME:LINE:COLUMN:TEXT, lines by line feeds
    Json,         // rg --json's objects, lines by line feeds
};

// Where a term comes from: given itself (-e or the first operand), or a
// file of terms (-f), in the order given.
struct TermSource {
    bool fromFile = false;
    std::string text; // the term's bytes as given, or the file's path
    bool operator==(const TermSource&) const = default;
};

// What one call of qen-suche asks for.
struct SearchRequest {
    bool ignoreCase = false;
    bool smartCase = false; // ignore case unless a term has a capital
    bool wholeWord = false; // the term stands as a word of its own
    bool patterns = false;  // the terms are RE2 patterns
    bool allTerms = false;  // a hit holds every term
    bool subdirectories = false;
    OutputMode output = OutputMode::Names;
    bool onlyMatching = false;   // each occurrence alone, not its line
    bool column = false;         // the column of the first occurrence after the line's number
    bool context = false;        // -A, -B or -C given: groups of lines are set apart
    std::size_t linesBefore = 0; // context lines before and after each of them
    std::size_t linesAfter = 0;
    std::optional<std::uint64_t> maxCount; // matching lines per listing
    bool quiet = false;                    // no output; the first hit ends the search
    bool nullAfterName = false;            // a NUL ends each name
    bool noMessages = false;               // nothing on standard error about what could not be read
    unsigned threads = 0;                  // to search with; 0: as many as suit the machine
    ColourWhen colour = ColourWhen::Auto;
    bool help = false;
    bool version = false;
    std::vector<TermSource> terms;
    std::vector<std::string> globs; // which names are listings; none: *.LST
    // The directories and listings to search, in the order given; "-" is
    // standard input.
    std::vector<std::string> places = {"."};
    bool placesGiven = false;

    // Whether the lines of the hits are written (through the engine's
    // formatters).
    bool lines() const
    {
        return output == OutputMode::Lines || output == OutputMode::Vimgrep || output == OutputMode::Json ||
               output == OutputMode::CountLines;
    }
    // Whether lines are counted by line feeds, as editors count them.
    bool physicalLines() const { return output == OutputMode::Vimgrep || output == OutputMode::Json; }
};

// Either a request or the one line that says what is wrong with the call.
struct ParsedCommandLine {
    std::optional<SearchRequest> request;
    std::string error;
};

// arguments without the program name, as getopt_long takes them: options
// may stand anywhere before "--"; short ones may be grouped ("-ir"), one that
// takes a value takes the rest of its group or else the next argument
// ("-C2", "-C 2"), a long one its value after '=' or as the next argument,
// and a long one may be shortened to a prefix that names only it.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

// Describes every option, at most 80 columns wide.
std::string usageText();

} // namespace qen
