#include "search/listing_lines.h"

#include "platform/ansi_text.h"
#include "platform/file_reader.h"
#include "search/listing_reader.h"

#include <cerrno>
#include <cstring>

namespace qen {

namespace {

constexpr std::size_t lineBlockSize = 64 * 1024;

void upperInto(const char* from, char* to, std::size_t count)
{
    const auto* in = reinterpret_cast<const unsigned char*>(from);
    auto* out = reinterpret_cast<unsigned char*>(to);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = upperAnsiCode(in[i]);
}

} // namespace

ListingLineCutter::ListingLineCutter(bool matchCase)
    : matchCase_(matchCase), text_(lineBlockSize + listingLineLimit),
      upper_(matchCase ? 0 : lineBlockSize + listingLineLimit)
{
}

void ListingLineCutter::restart()
{
    kept_ = 0;
    nextNumber_ = 1;
}

void ListingLineCutter::addLine(std::size_t begin, std::size_t length)
{
    if (length > 0 && text_[begin + length - 1] == carriageReturn)
        --length;
    lines_.push_back({nextNumber_++, begin, length});
}

void ListingLineCutter::cut(std::size_t count, bool fileEnded, const std::function<void(const LineBlock&)>& visit)
{
    if (!matchCase_)
        upperInto(text_.data() + kept_, upper_.data() + kept_, count);
    const std::size_t filled = kept_ + count;
    const char* text = text_.data();
    lines_.clear();
    std::size_t begin = 0;
    for (;;) {
        const std::size_t rest = filled - begin;
        const std::size_t limit = rest < listingLineLimit ? rest : listingLineLimit;
        if (const void* feed = std::memchr(text + begin, lineFeed, limit)) {
            const auto length = static_cast<std::size_t>(static_cast<const char*>(feed) - (text + begin));
            addLine(begin, length);
            begin += length + 1;
        } else if (rest >= listingLineLimit) {
            addLine(begin, listingLineLimit);
            begin += listingLineLimit;
        } else {
            break;
        }
    }
    if (fileEnded) {
        std::size_t length = filled - begin;
        if (length > 0 && text[begin + length - 1] == endOfTextMark)
            --length;
        if (length > 0)
            addLine(begin, length);
        begin = filled;
    }
    if (!lines_.empty())
        visit(LineBlock{text, matchCase_ ? text : upper_.data(), lines_});
    kept_ = filled - begin;
    std::memmove(text_.data(), text_.data() + begin, kept_);
    if (!matchCase_)
        std::memmove(upper_.data(), upper_.data() + begin, kept_);
}

namespace {

// The lines of one block that hold term. A search over the rest of the block
// finds the next occurrence; lines before it are passed over unread.
void visitMatchingLines(const LineBlock& block, std::string_view term, std::vector<std::size_t>& starts,
                        const std::function<void(const MatchingLine&)>& visit)
{
    const ListingLine& last = block.lines.back();
    const char* const end = block.matched + last.begin + last.length;
    const char* next = nullptr; // the first occurrence at or after the line at hand
    for (const ListingLine& line : block.lines) {
        const char* const lineStart = block.matched + line.begin;
        if (next == nullptr || next < lineStart) {
            next = static_cast<const char*>(
                memmem(lineStart, static_cast<std::size_t>(end - lineStart), term.data(), term.size()));
            if (next == nullptr)
                return;
        }
        const char* const lineEnd = lineStart + line.length;
        if (next + term.size() > lineEnd)
            continue;
        starts.clear();
        for (const char* at = next; at != nullptr && at + term.size() <= lineEnd;
             at = static_cast<const char*>(memmem(at + term.size(), static_cast<std::size_t>(end - at - term.size()),
                                                  term.data(), term.size())))
            starts.push_back(static_cast<std::size_t>(at - lineStart));
        visit(MatchingLine{line.number, std::string_view(block.text + line.begin, line.length), starts});
    }
}

} // namespace

LineMatcher::LineMatcher(std::string_view term, bool matchCase) : term_(term), cutter_(matchCase) {}

int LineMatcher::forEachMatchingLine(FileReader& file, const std::function<void(const MatchingLine&)>& visit)
{
    cutter_.restart();
    const auto visitBlock = [&](const LineBlock& block) {
        if (!term_.empty())
            visitMatchingLines(block, term_, starts_, visit);
    };
    const long long size = file.sizeAtOpen();
    long long read = 0;
    for (;;) {
        const long got = file.read(cutter_.appendAt(), cutter_.room());
        if (got < 0)
            return errno;
        read += got;
        // A file that has handed over the size it had at the open has ended;
        // that saves the read that would say so.
        const bool ended = got == 0 || (size > 0 && read == size);
        cutter_.cut(static_cast<std::size_t>(got), ended, visitBlock);
        if (ended)
            return 0;
    }
}

} // namespace qen
