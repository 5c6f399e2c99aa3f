/*
 * Converts characters and texts between Windows-1252 and UTF-8 by way of Unicode code points. One
 * table covers the bytes 0x80-0x9F and is read by index in one direction and by search in the
 * other. The strict UTF-8 decoder serves both the validity check and the encoder; it moves the
 * position only on success, so a loop around it must stop or step on by itself after a failure.
 */
#include "system/windows1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace qen {

namespace {

// Eight bytes must be readable from bytes on. They are copied because the address need not be
// aligned for a 64-bit read; the mask tests the top bit of each byte, so byte order plays no part.
bool eightAreAscii(const char* bytes)
{
    std::uint64_t eight;
    std::memcpy(&eight, bytes, sizeof eight);
    return (eight & 0x8080808080808080u) == 0;
}

// Unicode code points of the bytes 0x80-0x9F; every other byte is the code
// point of its own value.
// clang-format off
constexpr std::array<char16_t, 32> highControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
// clang-format on

} // namespace

char32_t windows1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return highControls[byte - 0x80];
    return byte;
}

std::optional<unsigned char> unicodeToWindows1252(char32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<unsigned char>(code);
    // The index gives the byte back: 0x20AC stands at index 0 and becomes 0x80, 0x0178 at index 31
    // becomes 0x9F.
    for (std::size_t i = 0; i < highControls.size(); ++i)
        if (highControls[i] == code)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::optional<char32_t> nextUtf8CodePoint(std::string_view bytes, std::size_t& at)
{
    // at must lie within bytes; the end of the text is for the caller to check.
    const auto lead = static_cast<unsigned char>(bytes[at]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        // No sequence starts with a continuation byte (0x80-0xBF), with 0xC0 or 0xC1, which could
        // only begin overlong forms, or with 0xF5 and above, which would lie beyond 0x10FFFF.
        return std::nullopt;
    }
    if (at + length > bytes.size())
        return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[at + k]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        // Each continuation byte adds six bits: C3 84 starts with 0x03 and ends as 0x03 << 6 |
        // 0x04 = 0xC4.
        code = (code << 6) | (next & 0x3F);
    }
    // Two-byte forms need no such check, since the lead 0xC2 already gives at least 0x80. E0 80 80
    // would decode to 0 and is refused here; surrogates are refused below.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    at += length;
    return code;
}

bool isValidUtf8(std::string_view bytes)
{
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Runs of ASCII, most of every listing, are passed over eight bytes
        // at a time without decoding.
        if (at + 8 <= bytes.size() && eightAreAscii(bytes.data() + at)) {
            at += 8;
            continue;
        }
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        if (!nextUtf8CodePoint(bytes, at))
            return false;
    }
    return true;
}

void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        // The branch bounds follow from the payload bits: 11 in two bytes, 16 in three. 0x20AC
        // takes three and becomes E2 82 AC.
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

void appendWindows1252AsUtf8(std::string& out, std::string_view bytes)
{
    for (const char c : bytes)
        appendUtf8(out, windows1252ToUnicode(static_cast<unsigned char>(c)));
}

Windows1252Text encodeWindows1252(std::string_view utf8)
{
    Windows1252Text text;
    // A code point takes at least one byte of UTF-8 and gives exactly one here, so the result
    // never outgrows this.
    text.bytes.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto code = nextUtf8CodePoint(utf8, at);
        if (!code) { // not UTF-8 after all: the byte is taken for a '?'
            ++at;
            text.bytes.push_back('?');
            continue;
        }
        const auto byte = unicodeToWindows1252(*code);
        // Later characters without a byte also become '?', but do not overwrite the first one.
        if (!byte && !text.missing)
            text.missing = *code;
        text.bytes.push_back(byte ? static_cast<char>(*byte) : '?');
    }
    return text;
}

} // namespace qen
