#pragma once
// Colours on a terminal, as grep and ripgrep use them: names magenta, line
// numbers green, separators cyan, the term bold red.

#include <optional>
#include <string_view>

namespace qen {

enum class ColourWhen { Auto, Always, Never };

// The WHEN of --color=WHEN: "auto", "always" or "never".
std::optional<ColourWhen> colourWhenOf(std::string_view word);

// Whether to colour: always or never as asked; auto only on a terminal that
// can show colours (TERM not "dumb") and when NO_COLOR is not set to
// something. noColor and term are the variables' values, nullptr when unset.
bool coloursWanted(ColourWhen when, bool toTerminal, const char* noColor, const char* term);

// The escape sequences that start each kind of text, and the one that ends
// any of them; all empty when nothing is coloured.
struct Highlighting {
    std::string_view name;
    std::string_view number;
    std::string_view separator;
    std::string_view match;
    std::string_view end;
};

Highlighting highlighting(bool colours);

} // namespace qen
