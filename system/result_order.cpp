/*
 * Sorts indices rather than the texts themselves, with the arrival number breaking ties.
 */
#include "system/result_order.h"

#include "system/ansi_text.h"

#include <algorithm>
#include <numeric>

namespace qen {

bool precedesInResultOrder(std::string_view a, std::size_t aArrival, std::string_view b, std::size_t bArrival)
{
    const int order = compareByUpperAnsi(a, b);
    return order != 0 ? order < 0 : aArrival < bArrival;
}

std::vector<std::size_t> resultOrderOf(const std::vector<std::string>& names)
{
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The index doubles as the arrival number, so no two entries compare equal and std::sort,
    // which is not stable, still gives one fixed order.
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return precedesInResultOrder(names[a], a, names[b], b); });
    return order;
}

} // namespace qen
