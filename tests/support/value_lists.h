#pragma once
// Small builders of the values tests compare with.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace qen::test {

// count bytes of one kind: the long lines of the line rule's cases.
inline std::string xs(std::size_t count, char byte = 'x')
{
    return std::string(count, byte);
}

// The list in byte order, for results whose order is not what a test checks.
inline std::vector<std::string> sorted(std::vector<std::string> list)
{
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace qen::test
