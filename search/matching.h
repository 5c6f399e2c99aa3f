#pragma once
// The byte position of a term in a line, bytes compared as they are.

#include <string_view>

namespace qen {

// 1-based position of the first occurrence of term in line; 0 when there is
// none or either is empty. Bytes are compared as they are.
int findTerm(std::string_view line, std::string_view term);

} // namespace qen
