#pragma once
// Test names for the rows of a case table: each row carries a `name` in words
// ("261 bytes CR LF"), and the test is named after it, the same in every build.

#include <cctype>
#include <string>
#include <string_view>

namespace qen::test {

// The name with every character GoogleTest does not allow in a test name
// (anything but letters, digits and '_') turned into '_'.
inline std::string testNameOf(std::string_view name)
{
    std::string result;
    for (const char c : name)
        result += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return result;
}

// The last argument of INSTANTIATE_TEST_SUITE_P for a table whose rows have
// a `name`.
struct ByCaseName {
    template <class ParamInfo>
    std::string operator()(const ParamInfo& info) const
    {
        return testNameOf(info.param.name);
    }
};

} // namespace qen::test
