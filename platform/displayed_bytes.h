#pragma once
// The bytes of a multi-line field and the text it shows: each CR LF pair is
// one line break, and only that; every other byte, or UTF-8 sequence, is one
// character of its line, so that byte offsets and display offsets can be
// turned into each other. Each line is shown by the piece rule of
// ansi_text.h on its own; a control character other than a tab shows as a
// box, so a line is one row whatever bytes it holds.

#include <QString>

#include <string>
#include <vector>

namespace qen {

class DisplayedBytes {
public:
    DisplayedBytes() : displayStart_{0} {}
    explicit DisplayedBytes(std::string bytes);

    const std::string& bytes() const { return bytes_; }
    const QString& display() const { return display_; }

    // Offsets are clamped to the text; an offset inside a CR LF pair or a
    // UTF-8 sequence maps to the character it belongs to.
    int displayOffset(int byteOffset) const;
    int byteOffset(int displayOffset) const;

    // The bytes [start, end) as text on this desktop has it: each line break
    // a line feed, every character as it stands, but a NUL, which no text
    // holds, as the box the field shows for it.
    QString clipboardText(int start, int end) const;

private:
    void appendLine(std::size_t begin, std::size_t end);

    std::string bytes_;
    QString display_;
    QString plain_;                 // display_ with its control characters but NUL as they are
    std::vector<int> displayStart_; // per byte offset 0..size: its display offset
};

} // namespace qen
