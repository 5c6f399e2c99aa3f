/*
 * Formats a code as its sign and last three digits, padded with zeros: -12 ends in "-012".
 */
#include "system/fatal_error_codes.h"

#include <cstdio>
#include <cstdlib>

namespace qen {

std::string fatalErrorText(int code)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", std::abs(code) % 1000);
    return std::string("Qen-BASIC Runtime Error ") + (code < 0 ? '-' : ' ') + digits;
}

} // namespace qen
