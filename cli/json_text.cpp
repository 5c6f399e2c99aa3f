#include "cli/json_text.h"

#include "system/windows1252.h"

#include <array>

namespace qen {

namespace {

// What a byte of UTF-8 becomes in a JSON string: 0 itself, 'u' an escape
// by its code, else the letter of an escape after a backslash. 0xC2 ('c')
// begins a C1 control when the byte after it is 0x80 to 0x9F.
constexpr std::array<char, 256> jsonEscapes = [] {
    std::array<char, 256> escapes{};
    for (unsigned byte = 0; byte < 0x20; ++byte)
        escapes[byte] = 'u';
    escapes['"'] = '"';
    escapes['\\'] = '\\';
    escapes['\n'] = 'n';
    escapes['\r'] = 'r';
    escapes['\t'] = 't';
    escapes[0x7F] = 'u';
    escapes[0xC2] = 'c';
    return escapes;
}();

void appendCodeEscape(std::string& out, unsigned code)
{
    constexpr char digits[] = "0123456789abcdef";
    const char escape[] = {'\\', 'u', '0', '0', digits[code >> 4], digits[code & 0xF]};
    out.append(escape, sizeof escape);
}

bool isC1Second(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0;
}

} // namespace

void appendJsonString(std::string& out, std::string_view utf8)
{
    out.push_back('"');
    appendJsonStringPart(out, utf8);
    out.push_back('"');
}

// Runs of bytes that need no escape are copied whole.
void appendJsonStringPart(std::string& out, std::string_view utf8)
{
    const char* const bytes = utf8.data();
    std::size_t written = 0;
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        const char escape = jsonEscapes[byte];
        if (escape == 0)
            continue;
        // DEL and the C1 controls (U+0080 to U+009F, C2 80 to C2 9F) are
        // escaped too: a terminal would act on them, and JSON reads the
        // escape as the same character.
        if (escape == 'c' && !(at + 1 < utf8.size() && isC1Second(static_cast<unsigned char>(bytes[at + 1]))))
            continue;
        out.append(bytes + written, at - written);
        if (escape == 'c') {
            appendCodeEscape(out, static_cast<unsigned char>(bytes[++at]));
        } else if (escape == 'u') {
            appendCodeEscape(out, byte);
        } else {
            const char pair[] = {'\\', escape};
            out.append(pair, sizeof pair);
        }
        written = at + 1;
    }
    out.append(bytes + written, utf8.size() - written);
}

void appendJsonData(std::string& out, std::string_view bytes)
{
    const bool text = isValidUtf8(bytes);
    out += text ? "{\"text\":" : "{\"bytes\":";
    if (text)
        appendJsonString(out, bytes);
    else
        appendJsonString(out, base64(bytes));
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
                               static_cast<unsigned char>(bytes[at + 1]) << 8 |
                               static_cast<unsigned char>(bytes[at + 2]);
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
