/*
 * Walks the bytes once, character by character, building the shown text and a table that gives
 * each byte the display offset of its character. Both offset conversions read that table, whose
 * entries never decrease and so can be bisected. Copying first snaps its ends through the two
 * conversions, then converts the bytes afresh.
 */
#include "platform/multi_line_text.h"

#include "platform/ansi_text.h"

#include <algorithm>
#include <string_view>

namespace qen {

namespace {

int sequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

bool isCrLf(const std::string& bytes, std::size_t i)
{
    return bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
}

// One character's bytes as shown: a UTF-8 sequence when the whole text is
// UTF-8, else a single Windows-1252 byte (a lone byte below 0x80 is valid
// UTF-8 and shows as itself either way).
std::size_t characterLength(const std::string& bytes, std::size_t i, bool utf8)
{
    if (!utf8)
        return 1;
    return std::min<std::size_t>(sequenceLength(static_cast<unsigned char>(bytes[i])), bytes.size() - i);
}

} // namespace

// bytes_ is declared before utf8_, so the check reads the text already moved in.
MultiLineText::MultiLineText(std::string bytes) : bytes_(std::move(bytes)), utf8_(isValidUtf8(bytes_))
{
    displayStart_.assign(bytes_.size() + 1, 0);
    std::size_t i = 0;
    while (i < bytes_.size()) {
        const int here = static_cast<int>(display_.size());
        if (isCrLf(bytes_, i)) {
            // Both bytes share the line break's offset: a, CR, LF, b gives 0, 1, 1, 2 and the end
            // entry 3.
            displayStart_[i] = displayStart_[i + 1] = here;
            display_.append(QChar('\n'));
            i += 2;
            continue;
        }
        const std::size_t length = characterLength(bytes_, i, utf8_);
        for (std::size_t k = 0; k < length; ++k)
            displayStart_[i + k] = here;
        display_.append(displayText(std::string_view(bytes_).substr(i, length)));
        i += length;
    }
    displayStart_[bytes_.size()] = static_cast<int>(display_.size());
}

int MultiLineText::displayOffset(int byteOffset) const
{
    const int clamped = std::clamp(byteOffset, 0, static_cast<int>(bytes_.size()));
    return displayStart_[static_cast<std::size_t>(clamped)];
}

int MultiLineText::byteOffset(int displayOffset) const
{
    // The first entry not below displayOffset wins: in 0, 1, 1, 2, 3 offset 1 finds byte 1, the
    // CR. Past the last entry the result is the text's size, hence the minus 1.
    const auto found = std::lower_bound(displayStart_.begin(), displayStart_.end(), displayOffset);
    return static_cast<int>(found - displayStart_.begin()) - (found == displayStart_.end() ? 1 : 0);
}

QString MultiLineText::clipboardText(int start, int end) const
{
    // The round trip moves an end inside a character back to its first byte, so no sequence or CR
    // LF pair is split.
    const int from = byteOffset(displayOffset(std::min(start, end)));
    const int to = byteOffset(displayOffset(std::max(start, end)));
    QString text;
    std::size_t i = static_cast<std::size_t>(from);
    while (i < static_cast<std::size_t>(to)) {
        const std::size_t length = characterLength(bytes_, i, utf8_);
        text.append(displayText(std::string_view(bytes_).substr(i, length)));
        i += length;
    }
    return text;
}

} // namespace qen
