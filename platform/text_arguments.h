#pragma once
// A text with places for what is only known at run time: %1 to %9 stand for
// the arguments, in one pass, so that an argument that holds "%2" stays as
// it is. A translation may put the places in another order.

#include <initializer_list>
#include <string>
#include <string_view>

namespace qen {

std::string withArguments(std::string_view text, std::initializer_list<std::string_view> arguments);

} // namespace qen
