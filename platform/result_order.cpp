/*
 * Orders two texts by compareByUpperAnsi and lets arrival decide only when that gives zero.
 */
#include "platform/result_order.h"

#include "platform/ansi_text.h"

namespace qen {

bool precedesInResultOrder(std::string_view a, std::size_t aArrival, std::string_view b, std::size_t bArrival)
{
    const int order = compareByUpperAnsi(a, b);
    return order != 0 ? order < 0 : aArrival < bArrival;
}

} // namespace qen
