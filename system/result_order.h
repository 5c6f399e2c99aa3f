#pragma once
// The result order: of sorted list boxes, of the hits of every search, of
// qen-suche's output. Texts are compared by their upperAnsi forms byte by
// byte, a prefix first; texts that compare equal keep the order in which
// they came (arrival: the smaller came first).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qen {

bool precedesInResultOrder(std::string_view a, std::size_t aArrival, std::string_view b, std::size_t bArrival);

// The indices of names in their result order, names[i] having arrived i-th.
std::vector<std::size_t> resultOrderOf(const std::vector<std::string>& names);

} // namespace qen
