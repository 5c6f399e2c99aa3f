#pragma once
// The result order: of sorted list boxes, of the hits of every search, of
// qen-suche's output. Texts are compared by their upperAnsi forms byte by
// byte, a prefix first; texts that compare equal keep the order in which
// they came (arrival: the smaller came first).

#include <cstddef>
#include <string_view>

namespace qen {

bool precedesInResultOrder(std::string_view a, std::size_t aArrival, std::string_view b, std::size_t bArrival);

} // namespace qen
