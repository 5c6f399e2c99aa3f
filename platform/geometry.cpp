/*
 * Scales an integer by a ratio in 64 bits, working on the magnitude and putting the sign back
 * last.
 */
#include "platform/geometry.h"

#include <cstdlib>

namespace qen {

int mulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long product = static_cast<long long>(a) * b;
    // Adding half the divisor before dividing rounds: 5 * 1 / 2 gives (10 + 2) / 4 = 3, and -5
    // gives -3.
    const long long magnitude = (std::llabs(product) * 2 + std::llabs(c)) / (2 * std::llabs(static_cast<long long>(c)));
    const bool negative = (product < 0) != (c < 0);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

} // namespace qen
