/*
 * Appends hits to a string of the caller, as bare names or as lines with name, number, optional
 * column and text. HitLineStarts prepares the start of a listing's lines once in assign, and its
 * append then puts that start before each line, so assign has to run for a name before lines of
 * that listing are written. The functions for whole lines and single occurrences add the text
 * behind it, passing it through appendLineText together with the line's UTF-8 span. With empty
 * colour sequences the same paths give plain output.
 */
#include "cli/hit_format.h"

#include "cli/terminal_text.h"
#include "search/listing_lines.h"
#include "system/ansi_text.h"

#include <charconv>
#include <limits>

namespace qen {

namespace {

// The end sequence is written only after a colour was started, so plain output holds no escape
// sequences.
void appendColoured(std::string& out, std::string_view text, std::string_view colour, const Highlighting& colours)
{
    out.append(colour);
    out.append(text);
    if (!colour.empty())
        out.append(colours.end);
}

// The name is converted by appendNameText for the output target, directly into out, between the
// colour's start and end.
void appendColouredName(std::string& out, std::string_view name, const HitFormat& format)
{
    out.append(format.colours.name);
    appendNameText(out, name, format.output);
    if (!format.colours.name.empty())
        out.append(format.colours.end);
}

bool wholeUtf8(const ShownLine& line, Utf8Span span)
{
    return span.begin == 0 && span.end == line.text.size();
}

// Writes the line in pieces, cut at the submatches, which must be in ascending order and must not
// overlap. For seven bytes with a submatch from 4 to 5 the pieces are 0 to 4, 4 to 5 in colour,
// and 5 to 7.
void appendHitText(std::string& out, const ShownLine& line, Utf8Span span, const HitFormat& format)
{
    const Highlighting& colours = format.colours;
    std::size_t done = 0;
    if (!colours.match.empty()) {
        for (const Submatch& submatch : line.submatches) {
            appendLineText(out, line.text, span, done, submatch.begin, format.output);
            out.append(colours.match);
            appendLineText(out, line.text, span, submatch.begin, submatch.end, format.output);
            out.append(colours.end);
            done = submatch.end;
        }
    }
    // What follows the last occurrence; without colours done is still 0 and this is the whole
    // line.
    appendLineText(out, line.text, span, done, line.text.size(), format.output);
}

// Takes the span from the caller, so that a line with many occurrences has it determined once.
std::size_t columnOf(const ShownLine& line, Utf8Span span, std::size_t at)
{
    // Bytes of valid UTF-8 go out as they are.
    if (wholeUtf8(line, span))
        return at + 1;
    // Outside the span a byte may change its length when written as UTF-8, so the part before at
    // is converted and measured. The target is File whatever the format says, which keeps the
    // column the same on a terminal.
    std::string before;
    appendLineText(before, line.text, span, 0, at, OutputTarget::File);
    return before.size() + 1;
}

// Without colours, the number, the column and their separators at once.
void appendPlainNumbers(std::string& out, std::uint64_t number, std::optional<std::size_t> column, char separator)
{
    // digits10 is 19 for 64 bits, but the largest value has 20 digits. The buffer holds two such
    // numbers with a separator each, 42 characters, so to_chars cannot run out of room and its
    // error is not looked at.
    constexpr std::size_t digits = std::numeric_limits<std::uint64_t>::digits10 + 1;
    char text[2 * (digits + 1)];
    char* end = std::to_chars(text, text + digits, number).ptr;
    *end++ = separator;
    if (column) {
        end = std::to_chars(end, end + digits, *column).ptr;
        *end++ = separator;
    }
    out.append(text, static_cast<std::size_t>(end - text));
}

} // namespace

void appendHitName(std::string& out, std::string_view name, const HitFormat& format)
{
    appendColouredName(out, name, format);
    out.push_back(format.nullAfterName ? '\0' : '\n');
}

// Replaces everything kept for the previous listing. The separators come first, as the names take
// them over below.
void HitLineStarts::assign(std::string_view name)
{
    const Highlighting& colours = format_.colours;
    matchSeparator_.clear();
    appendColoured(matchSeparator_, ":", colours.separator, colours);
    contextSeparator_.clear();
    appendColoured(contextSeparator_, "-", colours.separator, colours);
    matchName_.clear();
    appendColouredName(matchName_, name, format_);
    // Copied before either gets its ending, so the name is converted once for both kinds of line.
    contextName_ = matchName_;
    // The NUL replaces the separator after the name for both kinds; a match and a context line
    // then differ only in the separators after the numbers.
    if (format_.nullAfterName) {
        matchName_.push_back('\0');
        contextName_.push_back('\0');
    } else {
        matchName_.append(matchSeparator_);
        contextName_.append(contextSeparator_);
    }
}

// The separator comes from assign with its colour sequences already in it; the number's own colour
// is ended before it.
void HitLineStarts::appendNumber(std::string& out, std::uint64_t number, std::string_view separator) const
{
    const Highlighting& colours = format_.colours;
    out.append(colours.number);
    appendDecimal(out, number);
    if (!colours.number.empty())
        out.append(colours.end);
    out.append(separator);
}

void HitLineStarts::append(std::string& out, const ShownLine& line, std::optional<std::size_t> column) const
{
    const bool match = line.kind == LineKind::Match;
    out.append(match ? matchName_ : contextName_);
    // The name may still be coloured here, as its sequences are already in the prepared start.
    // Only numbers and separators must be plain for the short path.
    if (format_.colours.number.empty() && format_.colours.separator.empty()) {
        appendPlainNumbers(out, line.number, column, match ? ':' : '-');
        return;
    }
    const std::string_view separator = match ? matchSeparator_ : contextSeparator_;
    appendNumber(out, line.number, separator);
    if (column)
        appendNumber(out, *column, separator);
}

std::size_t columnOf(const ShownLine& line, std::size_t at)
{
    return columnOf(line, utf8SpanOf(line.text), at);
}

void appendHitLine(std::string& out, const HitLineStarts& starts, const ShownLine& line,
                   std::optional<std::size_t> column)
{
    starts.append(out, line, column);
    appendHitText(out, line, utf8SpanOf(line.text), starts.format());
    out.push_back('\n');
}

// A line without submatches, such as one of context, adds nothing. For occurrences at bytes 0 and
// 4 of a line in UTF-8 the columns are 1 and 5.
void appendOccurrences(std::string& out, const HitLineStarts& starts, const ShownLine& line, bool columns)
{
    const HitFormat& format = starts.format();
    const Utf8Span span = utf8SpanOf(line.text);
    for (const Submatch& submatch : line.submatches) {
        starts.append(out, line, columns ? std::optional(columnOf(line, span, submatch.begin)) : std::nullopt);
        out.append(format.colours.match);
        appendLineText(out, line.text, span, submatch.begin, submatch.end, format.output);
        if (!format.colours.match.empty())
            out.append(format.colours.end);
        out.push_back('\n');
    }
}

void appendOccurrenceLines(std::string& out, const HitLineStarts& starts, const ShownLine& line)
{
    const Utf8Span span = utf8SpanOf(line.text);
    for (const Submatch& submatch : line.submatches) {
        starts.append(out, line, columnOf(line, span, submatch.begin));
        // Each repetition marks all occurrences of the line, not just the one whose column it
        // gives.
        appendHitText(out, line, span, starts.format());
        out.push_back('\n');
    }
}

} // namespace qen
