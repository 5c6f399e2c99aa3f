#pragma once
// The terms of a call beyond those given one by one: a file of terms (-f),
// and whether any term has a capital letter (-S).

#include <string>
#include <vector>

namespace qen {

// The terms of a file, one a line (a line ends at LF, a CR before it is not
// part of the term); empty lines are no terms. error: the errno when it
// could not be read.
struct TermFile {
    std::vector<std::string> terms;
    int error = 0;
};
TermFile readTermFile(const std::string& path);

// Whether a term has a capital letter, as the case rule knows them (A-Z,
// À-Þ but ×; read as a term is read). In a pattern, a letter after a
// backslash is an escape, not a letter of the text.
bool hasCapitalLetter(const std::vector<std::string>& terms, bool patterns);

} // namespace qen
