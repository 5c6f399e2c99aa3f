#pragma once
// How qen-suche writes a hit: its name alone, or each of its lines that hold
// the term as NAME:NUMBER:TEXT and each line of context around them as
// NAME-NUMBER-TEXT, as grep writes them; names and text as terminal_text.h
// says.

#include "cli/highlighting.h"
#include "cli/terminal_text.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace qen {

struct MatchingLine;

struct HitFormat {
    Highlighting colours;
    // A NUL ends each name, in place of the line feed after a bare name and
    // of the colon after a name before its lines; names may hold line feeds.
    bool nullAfterName = false;
    Output output = Output::File;
};

void appendHitName(std::string& out, std::string_view name, const HitFormat& format);

// The occurrences of the term (line.submatches) are marked when colours are
// on.
void appendHitLine(std::string& out, std::string_view name, const MatchingLine& line, const HitFormat& format);

// Stands between two groups of lines that do not touch.
inline constexpr std::string_view groupSeparator = "--\n";

} // namespace qen
