#pragma once
// The two arguments a desktop program answers without opening a window:
// --help and --version. The window program reads no other argument.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qen {

// The text to print for the first --help or --version among the arguments
// after the program's name; nothing when there is neither.
std::optional<std::string> desktopArgumentAnswer(const std::vector<std::string_view>& arguments,
                                                 std::string_view version);

} // namespace qen
