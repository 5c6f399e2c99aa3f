#pragma once
// The line rule, in one place: a listing read block by block and cut into
// lines where they are needed. The scanner asks only for the line around a
// place where the term may stand, the search for matching lines numbers those
// lines too, and the reader for the viewer takes one line after the other.
//
// The line rule: a line feed ends a line and is dropped; a line also ends
// when it holds listingLineLimit bytes; a carriage return that is the last
// byte of a line is removed. A Ctrl-Z that is the file's last byte is the
// end-of-text mark and not text, unless it completes a piece of
// listingLineLimit bytes. A last line without a line feed is a line, ended by
// the end of the text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace qen {

class FileReader;
class ListingSource;

inline constexpr std::size_t listingLineLimit = 261;
inline constexpr char lineFeed = '\n';
inline constexpr char carriageReturn = '\r';
inline constexpr char endOfTextMark = '\x1A';

// A line in the text a cutter holds: its bytes [begin, begin + length),
// without the line feed and a trailing carriage return; the next line starts
// at next.
struct CutLine {
    std::size_t begin;
    std::size_t length;
    std::size_t next;
};

// Counted: lines are numbered as the line rule cuts them. ByLineFeeds: as
// the file's own lines, by its line feeds (as editors number them); then
// only the pieces of the lines that the text held completes are cut, and
// the cutter keeps a line that the text leaves open whole (its buffer grows
// for a line longer than a block).
enum class LineNumbers { NotCounted, Counted, ByLineFeeds };

enum class BlockRead {
    Read,   // bytes came, and more may follow
    Ended,  // the file has no more (bytes may have come with the end)
    Failed, // a read failed, or the file turned out to be no regular file
};

// Holds true: text_[0, held_) are the file's bytes, as they are, from a line
// start on; lines are cut from line starts only, and a position just after a
// line feed is always one. With LineNumbers::Counted, the line that starts at
// numberedAt_ has the number numberAtMark_. Once the file has ended,
// textEnd_ is where its text ends: before a final end-of-text mark, else at
// held_.
class LineCutter {
public:
    explicit LineCutter(LineNumbers numbers);

    // Ready for the start of another listing; the buffer stays.
    void restart();

    // Reads the next bytes of file behind those held. A file opened by name
    // in its directory is of unknown size: what is not a regular file after
    // all (a device put in its place) is refused on its second block, before
    // it could be read on and on. error() tells why a read Failed (0 for
    // what turned out to be no regular file, so no listing at all).
    BlockRead readFrom(ListingSource& file);
    BlockRead readFrom(FileReader& file);
    int error() const { return error_; }

    // Feeding by hand: where the next bytes go, how many fit there, and how
    // many were put there.
    char* appendAt() { return text_.data() + held_; }
    std::size_t room() const { return text_.size() - held_; }
    void appended(std::size_t count, bool fileEnded);

    const char* text() const { return text_.data(); }
    std::size_t held() const { return held_; }
    bool fileEnded() const { return fileEnded_; }
    // The bytes of the file held or let go.
    std::uint64_t bytesRead() const { return letGo_ + held_; }

    // The line that starts at begin (a line start), when the text held
    // completes it; none when it goes on behind the text held, or when the
    // text has ended before it.
    std::optional<CutLine> lineFrom(std::size_t begin) const;
    // The start of the line that holds the byte at `at`; from is a line
    // start at or before it, and nothing before from is looked at.
    std::size_t lineStartOf(std::size_t at, std::size_t from) const;
    // The start of the line that the end of the text held leaves open (held()
    // when it leaves none), at or after the line start from; with
    // LineNumbers::ByLineFeeds the start of the file's line that it leaves
    // open.
    std::size_t openLineStart(std::size_t from) const
    {
        return numbers_ == LineNumbers::ByLineFeeds ? decidable_ : lineStartOf(held_, from);
    }

    // With LineNumbers::ByLineFeeds: the file's line (up to its line feed,
    // pieces and all) that starts at begin (just after a line feed, or at
    // the start of the text held), when the text held completes it; a
    // carriage return before the line feed is not part of it.
    std::optional<CutLine> fileLineFrom(std::size_t begin) const;
    // The start of the file's line that holds the byte at `at`; from is the
    // start of a file's line at or before it.
    std::size_t fileLineStartOf(std::size_t at, std::size_t from) const;

    // The number, from 1, of the line that starts at begin: a line start at
    // or after the last one numbered. Not with LineNumbers::NotCounted.
    std::uint64_t numberOf(std::size_t begin);
    // The offset in the file of the byte held at `at`.
    std::uint64_t offsetOf(std::size_t at) const { return letGo_ + at; }

    // Lets go of the text before lineStart, the start of a line that the text
    // held leaves open, so that the next bytes go behind the rest.
    void keepFrom(std::size_t lineStart);

private:
    std::optional<CutLine> cutFrom(std::size_t begin, std::size_t most) const;
    std::uint64_t linesBetween(std::size_t from, std::size_t to) const;
    std::uint64_t lineFeedsBetween(std::size_t from, std::size_t to) const;
    std::size_t textEndOnceEnded() const;
    // Where the text held stops being cut into lines while the file goes on.
    std::size_t decidableEnd() const;

    std::vector<char> text_;
    std::size_t held_ = 0;
    std::size_t textEnd_ = 0;
    std::size_t decidable_ = 0; // lines are cut from text_[0, decidable_) until the file has ended
    bool fileEnded_ = false;
    std::uint64_t readInAll_ = 0;
    std::uint64_t letGo_ = 0; // the file's bytes before text_[0]
    int error_ = 0;
    LineNumbers numbers_;
    std::size_t numberedAt_ = 0;
    std::uint64_t numberAtMark_ = 1;
};

} // namespace qen
