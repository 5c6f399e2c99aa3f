/*
 * Reads the word that chooses when to colour, settles that choice against terminal and
 * environment, and hands out the matching escape sequences.
 */
#include "cli/highlighting.h"

namespace qen {

std::optional<ColourWhen> colourWhenOf(std::string_view word)
{
    if (word == "auto")
        return ColourWhen::Auto;
    if (word == "always")
        return ColourWhen::Always;
    if (word == "never")
        return ColourWhen::Never;
    return std::nullopt;
}

bool coloursWanted(ColourWhen when, bool toTerminal, const char* noColor, const char* term)
{
    switch (when) {
    case ColourWhen::Always: return true;
    case ColourWhen::Never: return false;
    case ColourWhen::Auto: break;
    }
    // An empty value counts as unset; the pointer is tested before it is read.
    const bool noColorSet = noColor != nullptr && *noColor != '\0';
    const bool dumb = term != nullptr && std::string_view(term) == "dumb";
    return toTerminal && !noColorSet && !dumb;
}

Highlighting highlighting(bool colours)
{
    if (!colours)
        return {};
    // In field order: name, number, separator, match, end.
    return {"\x1b[35m", "\x1b[32m", "\x1b[36m", "\x1b[1;31m", "\x1b[0m"};
}

} // namespace qen
