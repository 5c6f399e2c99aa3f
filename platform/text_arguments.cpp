/*
 * Copies the text byte by byte and puts arguments in at their places.
 */
#include "platform/text_arguments.h"

namespace qen {

std::string withArguments(std::string_view text, std::initializer_list<std::string_view> arguments)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool place = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9';
        const std::size_t index = place ? static_cast<std::size_t>(text[i + 1] - '1') : 0;
        // A place without an argument is copied as it stands: with two arguments, "%3" has index 2
        // and stays "%3".
        if (place && index < arguments.size()) {
            out += *(arguments.begin() + index);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace qen
