#pragma once
// The matching rule of the search and the viewer: a byte-wise substring
// position; upper-casing (upperAnsi) is the caller's, on both sides.

#include "platform/ansi_text.h"

#include <string_view>

namespace qen {

// 1-based position of the first occurrence of term in line; 0 when there is
// none or either is empty. Bytes are compared as they are.
int findTerm(std::string_view line, std::string_view term);

} // namespace qen
