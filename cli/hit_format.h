#pragma once
// How qen-suche writes a hit: its name alone, or each of its lines that hold
// the term as NAME:NUMBER:TEXT and each line of context around them as
// NAME-NUMBER-TEXT, as grep writes them; names and text as terminal_text.h
// says.

#include "cli/highlighting.h"
#include "cli/terminal_text.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qen {

struct ShownLine;

struct HitFormat {
    Highlighting colours;
    // A NUL ends each name, in place of the line feed after a bare name and
    // of the colon after a name before its lines; names may hold line feeds.
    bool nullAfterName = false;
    OutputTarget output = OutputTarget::File;
};

void appendHitName(std::string& out, std::string_view name, const HitFormat& format);

// The occurrences of the terms (line.submatches) are marked when colours are
// on. With column, NAME:NUMBER:COLUMN:TEXT.
void appendHitLine(std::string& out, std::string_view name, const ShownLine& line, const HitFormat& format,
                   std::optional<std::size_t> column = std::nullopt);

// Each occurrence of a matching line on a line of its own, as
// NAME:NUMBER:[COLUMN:]OCCURRENCE (grep -o, rg --vimgrep -o).
void appendOccurrences(std::string& out, std::string_view name, const ShownLine& line, const HitFormat& format,
                       bool columns);

// Each occurrence as NAME:NUMBER:COLUMN:TEXT, the whole line each time
// (rg --vimgrep).
void appendOccurrenceLines(std::string& out, std::string_view name, const ShownLine& line, const HitFormat& format);

// The 1-based column, in bytes of the line's text as UTF-8, of byte at.
std::size_t columnOf(const ShownLine& line, std::size_t at);

// Stands between two groups of lines that do not touch.
inline constexpr std::string_view groupSeparator = "--\n";

} // namespace qen
