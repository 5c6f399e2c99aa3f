#pragma once
// Every byte of the code page but NUL, and the UTF-8 a terminal is given for
// bytes read as Windows-1252.

#include "system/windows1252.h"

#include <string>
#include <string_view>

namespace qen::test {

inline std::string everyByte()
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    return all;
}

inline std::string windows1252AsUtf8(std::string_view bytes)
{
    std::string text;
    appendWindows1252AsUtf8(text, bytes);
    return text;
}

} // namespace qen::test
