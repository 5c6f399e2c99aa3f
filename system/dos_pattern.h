#pragma once
// DOS wildcard matching of a single file name: '*' any run of characters,
// '?' one character, letter case ignored (upperAnsi), and a pattern ending in
// ".*" also matching a name without any dot ("*.*" matches every name).

#include <string_view>

namespace qen {

bool matchesDosPattern(std::string_view name, std::string_view pattern);
bool hasWildcards(std::string_view text);

} // namespace qen
