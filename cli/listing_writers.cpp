/*
 * Turns the lines of a listing into output text, in four forms driven alike: beginListing sets the
 * name, line takes the lines in order, endListing closes. GrepLines and VimgrepLines write as the
 * lines come, CountedLines only at the end, and JsonLines throughout, adding its figures to the
 * shared totals last. Each line method returns More, so none of them ends a listing early.
 */
#include "cli/listing_writers.h"

#include "search/listing_lines.h"

namespace qen {

void GrepLines::beginListing(std::string_view path, std::string&)
{
    naming_.assign(path_, path);
    lastNumber_ = 0;
}

LinesWanted GrepLines::line(const ShownLine& line, std::string& out)
{
    const bool match = line.kind == LineKind::Match;
    // Only the occurrences are wanted: a line of context has none.
    if (shape_.onlyMatching && !match)
        return LinesWanted::More;
    if (shape_.context && (lastNumber_ == 0 || line.number != lastNumber_ + 1))
        out += groupSeparator;
    if (shape_.onlyMatching)
        appendOccurrences(out, path_, line, format_, shape_.column);
    else if (shape_.column && match && !line.submatches.empty())
        appendHitLine(out, path_, line, format_, columnOf(line, line.submatches.front().begin));
    else
        appendHitLine(out, path_, line, format_);
    lastNumber_ = line.number;
    return LinesWanted::More;
}

void VimgrepLines::beginListing(std::string_view path, std::string&)
{
    naming_.assign(path_, path);
}

LinesWanted VimgrepLines::line(const ShownLine& line, std::string& out)
{
    if (line.kind != LineKind::Match)
        return LinesWanted::More;
    if (onlyMatching_)
        appendOccurrences(out, path_, line, format_, true);
    else
        appendOccurrenceLines(out, path_, line, format_);
    return LinesWanted::More;
}

void appendLineCount(std::string& out, std::string_view name, std::uint64_t count, const HitFormat& format)
{
    out.append(format.colours.name);
    appendNameText(out, name, format.output);
    // The end sequence follows only a colour that was begun, so uncoloured output stays plain.
    if (!format.colours.name.empty())
        out.append(format.colours.end);
    // The null byte takes the place of the colon; no path can contain it, so a reader can split
    // there even if the name holds colons.
    if (format.nullAfterName) {
        out.push_back('\0');
    } else {
        out.append(format.colours.separator);
        out.push_back(':');
        if (!format.colours.separator.empty())
            out.append(format.colours.end);
    }
    out += std::to_string(count);
    out.push_back('\n');
}

void CountedLines::beginListing(std::string_view path, std::string&)
{
    naming_.assign(path_, path);
    count_ = 0;
}

LinesWanted CountedLines::line(const ShownLine& line, std::string&)
{
    // Counts lines, not occurrences: a line with three hits adds 1.
    count_ += line.kind == LineKind::Match ? 1 : 0;
    return LinesWanted::More;
}

void CountedLines::endListing(std::uint64_t, std::string& out)
{
    appendLineCount(out, path_, count_, format_);
}

void JsonLines::beginListing(std::string_view path, std::string& out)
{
    naming_.assign(path_, path);
    figures_ = {};
    figures_.searches = 1;
    figures_.searchesWithMatch = 1;
    // out may already hold other bytes, so only its growth is counted.
    const std::size_t before = out.size();
    appendJsonBegin(out, path_);
    figures_.bytesPrinted += out.size() - before;
}

LinesWanted JsonLines::line(const ShownLine& line, std::string& out)
{
    const bool match = line.kind == LineKind::Match;
    // The engine may hand out's bytes on between two lines: each line's
    // bytes are counted as they are made.
    const std::size_t before = out.size();
    appendJsonLine(out, path_, {line.number, line.offset, line.text, line.lineEnd, line.submatches, match});
    figures_.bytesPrinted += out.size() - before;
    figures_.matchedLines += match ? 1 : 0;
    // A line with three submatches adds 3 here but 1 to matchedLines.
    figures_.matches += line.submatches.size();
    if (match)
        lastMatchEnd_ = line.offset + line.text.size() + line.lineEnd.size();
    return LinesWanted::More;
}

void JsonLines::endListing(std::uint64_t bytesRead, std::string& out)
{
    // With maxCount 2 and the second matching line ending at byte 122, bytesSearched is 122 even
    // if 5000 bytes were read; with one matching line it is 5000.
    const bool cut = maxCount_ && figures_.matchedLines >= *maxCount_;
    figures_.bytesSearched = cut ? lastMatchEnd_ : bytesRead;
    appendJsonEnd(out, path_, figures_);
    // Each total is added on its own, so together they are consistent only once every listing has
    // ended.
    totals_.matchedLines += figures_.matchedLines;
    totals_.matches += figures_.matches;
    totals_.bytesSearched += figures_.bytesSearched;
    totals_.bytesPrinted += figures_.bytesPrinted;
    totals_.searches += 1;
    totals_.searchesWithMatch += 1;
}

} // namespace qen
