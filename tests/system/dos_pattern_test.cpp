/*
 * Checks wildcard matching of file names by table: case is ignored, also between the Windows-1252
 * umlaut bytes \xE4 and \xC4, a star takes in a leading dot, and *.* matches a name without a dot,
 * such as README.
 */
#include "system/dos_pattern.h"

#include <gtest/gtest.h>

namespace qen {
namespace {

TEST(DosPattern, Table)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    };
    // clang-format off
    const Case cases[] = {
        {"A.LST", "*.lst", true},    {"a.Lst", "*.lst", true},   {"a.lst", "*.LST", true},
        {"a.lst.bak", "*.lst", false}, {".x.lst", "*.lst", true}, {"lst", "*.lst", false},
        {"x.ls", "*.lst", false},    {"README", "*.*", true},   {"a.b", "*.*", true},
        {"TEST.LST", "T??T.LST", true}, {"TEXT.LST", "T?ST.LST", false}, {"\xE4.LST", "\xC4.lst", true},
        {"qb.exe", "qb.exe", true},  {"qbx.exe", "q*.exe", true}, {"qb", "q*.exe", false},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(matchesDosPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

} // namespace
} // namespace qen
