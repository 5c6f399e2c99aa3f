/*
 * Builds the shown text, the text to copy and a byte-to-display offset table in one pass over the
 * bytes, line by line. The two texts are kept equally long, so one display offset fits both, and
 * clipboardText can cut the copied text at places looked up for the shown one.
 */
#include "platform/displayed_bytes.h"

#include "platform/display_text.h"
#include "system/ansi_text.h"

#include <algorithm>
#include <string_view>

namespace qen {

namespace {

// The box is one UTF-16 unit in place of one, so a replaced control character shifts no later
// offset.
QString shown(const QString& character)
{
    if (character.size() == 1 && character[0] != QLatin1Char('\t') && isControlCharacter(character[0].unicode()))
        return QString(QChar(controlBox));
    return character;
}

// No text can hold a NUL: what receives the clipboard would end the text
// there, or refuse it. It is copied as the box that shows it.
QString copied(const QString& character)
{
    return character == QChar(u'\0') ? QString(QChar(controlBox)) : character;
}

} // namespace

DisplayedBytes::DisplayedBytes(std::string bytes) : bytes_(std::move(bytes))
{
    // One entry more than there are bytes, so that the offset just past the last byte has a
    // display position too.
    displayStart_.assign(bytes_.size() + 1, 0);
    std::size_t lineStart = 0;
    for (;;) {
        const std::size_t lineBreak = bytes_.find("\r\n", lineStart);
        const std::size_t lineEnd = lineBreak == std::string::npos ? bytes_.size() : lineBreak;
        appendLine(lineStart, lineEnd);
        if (lineBreak == std::string::npos)
            break;
        // CR and LF both map to the single line feed. For the bytes "ab\r\ncd" the table becomes 0
        // 1 2 2 3 4 5.
        displayStart_[lineBreak] = displayStart_[lineBreak + 1] = static_cast<int>(display_.size());
        display_.append(QLatin1Char('\n'));
        plain_.append(QLatin1Char('\n'));
        lineStart = lineBreak + 2;
    }
    displayStart_[bytes_.size()] = static_cast<int>(display_.size());
}

void DisplayedBytes::appendLine(std::size_t begin, std::size_t end)
{
    const std::string_view line = std::string_view(bytes_).substr(begin, end - begin);
    const Utf8Span span = utf8SpanOf(line);
    std::size_t i = 0;
    while (i < line.size()) {
        const bool utf8 = i >= span.begin && i < span.end;
        const std::size_t length = utf8 ? utf8SequenceLength(static_cast<unsigned char>(line[i])) : 1;
        const QString character = utf8 ? QString::fromUtf8(line.data() + i, static_cast<qsizetype>(length))
                                       : QString(windows1252Char(static_cast<unsigned char>(line[i])));
        // Each byte of a sequence gets the start of its character: a two-byte character followed
        // by "x" at the start of the text gives 0 0 1.
        for (std::size_t k = 0; k < length; ++k)
            displayStart_[begin + i + k] = static_cast<int>(display_.size());
        display_.append(shown(character));
        plain_.append(copied(character));
        i += length;
    }
}

int DisplayedBytes::displayOffset(int byteOffset) const
{
    const int clamped = std::clamp(byteOffset, 0, static_cast<int>(bytes_.size()));
    return displayStart_[static_cast<std::size_t>(clamped)];
}

int DisplayedBytes::byteOffset(int displayOffset) const
{
    // The table never decreases, so a binary search works and finds the first byte of a character.
    // A display offset between the two halves of a surrogate pair is in no entry and goes on to
    // the next character.
    const auto found = std::lower_bound(displayStart_.begin(), displayStart_.end(), displayOffset);
    // A display offset beyond the end finds nothing; stepping back one gives the last entry's
    // index, which is the byte count.
    return static_cast<int>(found - displayStart_.begin()) - (found == displayStart_.end() ? 1 : 0);
}

QString DisplayedBytes::clipboardText(int start, int end) const
{
    // A selection made backwards has start above end, so the two are put in order first.
    const int from = displayOffset(std::min(start, end));
    const int to = displayOffset(std::max(start, end));
    return plain_.mid(from, to - from);
}

} // namespace qen
