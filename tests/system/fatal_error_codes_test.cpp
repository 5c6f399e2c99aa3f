/*
 * Pins the text of a runtime error code: the column before three zero-padded digits holds a minus
 * for a negative code and a blank otherwise, so 62 ends in " 062" and -2 in "-002".
 */
#include "system/fatal_error_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qen {
namespace {

TEST(FatalError, TextNamesTheCodeWithSignAndThreeDigits)
{
    // clang-format off
    const std::vector<std::pair<int, std::string>> cases = {
        {62, "Qen-BASIC Runtime Error  062"},
        {-2, "Qen-BASIC Runtime Error -002"},
        {-13, "Qen-BASIC Runtime Error -013"},
        {0, "Qen-BASIC Runtime Error  000"},
        {127, "Qen-BASIC Runtime Error  127"},
        {-128, "Qen-BASIC Runtime Error -128"},
    };
    // clang-format on
    for (const auto& [code, text] : cases)
        EXPECT_EQ(fatalErrorText(code), text);
}

} // namespace
} // namespace qen
