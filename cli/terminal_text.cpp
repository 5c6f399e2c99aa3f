#include "cli/terminal_text.h"

#include "platform/windows1252.h"

namespace qen {

LineEncoding encodingOf(std::string_view line)
{
    return isValidUtf8(line) ? LineEncoding::Utf8 : LineEncoding::Windows1252;
}

void appendForTerminal(std::string& out, std::string_view bytes, LineEncoding encoding)
{
    if (encoding == LineEncoding::Utf8)
        out.append(bytes);
    else
        appendWindows1252AsUtf8(out, bytes);
}

} // namespace qen
