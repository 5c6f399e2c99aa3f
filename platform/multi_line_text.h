#pragma once
// The bytes of a multi-line field and the text it shows: CR LF pairs become
// one line break, every other byte or UTF-8 sequence one character, so that
// byte offsets and display offsets can be turned into each other.

#include <QString>

#include <string>
#include <vector>

namespace qen {

class MultiLineText {
public:
    MultiLineText() : displayStart_{0} {}
    explicit MultiLineText(std::string bytes);

    const std::string& bytes() const { return bytes_; }
    const QString& display() const { return display_; }

    // Offsets are clamped to the text; an offset inside a CR LF pair or a
    // UTF-8 sequence maps to the character it belongs to.
    int displayOffset(int byteOffset) const;
    int byteOffset(int displayOffset) const;

    // The bytes [start, end) as clipboard text: shown the way the whole text
    // is shown, with its CR LF pairs kept.
    QString clipboardText(int start, int end) const;

private:
    std::string bytes_;
    QString display_;
    std::vector<int> displayStart_; // per byte offset 0..size: its display offset
    bool utf8_ = false;
};

} // namespace qen
