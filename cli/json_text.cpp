#include "cli/json_text.h"

#include "platform/windows1252.h"

namespace qen {

void appendJsonString(std::string& out, std::string_view utf8)
{
    constexpr char digits[] = "0123456789abcdef";
    const auto escaped = [&](unsigned code) {
        out += "\\u00";
        out.push_back(digits[code >> 4]);
        out.push_back(digits[code & 0xF]);
    };
    out.push_back('"');
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        const char c = utf8[at];
        const auto byte = static_cast<unsigned char>(c);
        // DEL and the C1 controls (U+0080 to U+009F, C2 80 to C2 9F) are
        // escaped too: a terminal would act on them, and JSON reads the
        // escape as the same character.
        if (byte == 0xC2 && at + 1 < utf8.size() && static_cast<unsigned char>(utf8[at + 1]) < 0xA0 &&
            static_cast<unsigned char>(utf8[at + 1]) >= 0x80) {
            escaped(static_cast<unsigned char>(utf8[++at]));
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                escaped(byte);
            } else {
                out.push_back(c);
            }
        }
    }
    out.push_back('"');
}

void appendJsonData(std::string& out, std::string_view bytes)
{
    const bool text = isValidUtf8(bytes);
    out += text ? "{\"text\":" : "{\"bytes\":";
    appendJsonString(out, text ? std::string(bytes) : base64(bytes));
    out.push_back('}');
}

std::string base64(std::string_view bytes)
{
    constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t at = 0;
    for (; at + 3 <= bytes.size(); at += 3) {
        const unsigned group = static_cast<unsigned char>(bytes[at]) << 16 |
                               static_cast<unsigned char>(bytes[at + 1]) << 8 | static_cast<unsigned char>(bytes[at + 2]);
        for (int shift = 18; shift >= 0; shift -= 6)
            out.push_back(alphabet[(group >> shift) & 0x3F]);
    }
    const std::size_t rest = bytes.size() - at;
    if (rest > 0) {
        unsigned group = static_cast<unsigned char>(bytes[at]) << 16;
        if (rest == 2)
            group |= static_cast<unsigned char>(bytes[at + 1]) << 8;
        out.push_back(alphabet[(group >> 18) & 0x3F]);
        out.push_back(alphabet[(group >> 12) & 0x3F]);
        out.push_back(rest == 2 ? alphabet[(group >> 6) & 0x3F] : '=');
        out.push_back('=');
    }
    return out;
}

} // namespace qen
