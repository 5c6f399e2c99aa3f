/*
 * Checks the filling of numbered placeholders: arguments may be used in any order, inserted text
 * is not searched again, so an argument "%2" stays as it is, and a number without an argument or a
 * lone percent sign is kept.
 */
#include "system/text_arguments.h"

#include <gtest/gtest.h>

namespace qen {
namespace {

TEST(TextArguments, Table)
{
    struct Case {
        const char* text;
        std::initializer_list<std::string_view> arguments;
        const char* result;
    };
    const Case cases[] = {
        {"Gefunden: %1", {"7"}, "Gefunden: 7"},
        {"Suche von %1 in der Datei %2", {"PRINT", "/a/B.LST"}, "Suche von PRINT in der Datei /a/B.LST"},
        {"%2, then %1", {"one", "two"}, "two, then one"},
        {"%1 in %2", {"%2", "x"}, "%2 in x"},
        {"%3 stays", {"a"}, "%3 stays"},
        {"100% and %", {}, "100% and %"},
        {"\r%1\r", {"\xE4"}, "\r\xE4\r"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withArguments(c.text, c.arguments), c.result) << c.text;
}

} // namespace
} // namespace qen
