/*
 * Appends lines and names to an output buffer, either for a file or in a form that a terminal will
 * not act on. Lines are decoded character by character only where conversion or escaping may be
 * needed; otherwise their bytes are copied in one go. Names are copied raw to a file, but decoded
 * and escaped for a terminal. The functions only append, so one buffer can collect many pieces.
 */
#include "cli/terminal_text.h"

#include "system/windows1252.h"

#include <algorithm>
#include <vector>

namespace qen {

namespace {

// Two digits are enough because the escaped codes end at 0x9F; 0x9F itself gives \x9f.
void appendEscaped(std::string& out, char32_t code)
{
    constexpr char digits[] = "0123456789abcdef";
    out += "\\x";
    out.push_back(digits[(code >> 4) & 0xF]);
    out.push_back(digits[code & 0xF]);
}

void appendShown(std::string& out, char32_t code, OutputTarget output)
{
    if (output == OutputTarget::Terminal && isTerminalControl(code))
        appendEscaped(out, code);
    else
        appendUtf8(out, code);
}

// Bytes that no control character in UTF-8 is made of: C1 controls are
// 0xC2 0x80-0x9F.
bool freeOfControls(std::string_view bytes)
{
    // 0xC2 also begins harmless characters such as U+00A0. Those merely send the text down the
    // slower path, which decides by the whole character.
    return std::none_of(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t') || byte == 0x7F || byte == 0xC2;
    });
}

} // namespace

bool isTerminalControl(char32_t code)
{
    return (code < 0x20 && code != '\t') || (code >= 0x7F && code <= 0x9F);
}

void appendLineText(std::string& out, std::string_view line, Utf8Span span, std::size_t begin, std::size_t end,
                    OutputTarget output)
{
    const std::string_view bytes = line.substr(begin, end - begin);
    // Bytes outside the span are Windows-1252 and must be converted, so a range that reaches
    // beyond it cannot be copied as it is.
    const bool utf8 = begin >= span.begin && end <= span.end;
    if (utf8 && (output == OutputTarget::File || freeOfControls(bytes))) {
        out.append(bytes);
        return;
    }
    for (std::size_t at = begin; at < end;) {
        const PieceCharacter character = pieceCharacterAt(line, span, at);
        appendShown(out, character.code, output);
        at = character.end;
    }
}

void appendLineText(std::string& out, std::string_view line, OutputTarget output)
{
    appendLineText(out, line, utf8SpanOf(line), 0, line.size(), output);
}

void appendNameText(std::string& out, std::string_view name, OutputTarget output)
{
    if (output == OutputTarget::File) {
        out.append(name);
        return;
    }
    std::vector<PieceCharacter> characters;
    readName(name, characters);
    for (const PieceCharacter& character : characters)
        appendShown(out, character.code, output);
}

} // namespace qen
