#include "cli/hit_format.h"

#include "cli/terminal_text.h"
#include "system/ansi_text.h"
#include "search/listing_lines.h"

namespace qen {

namespace {

void appendColoured(std::string& out, std::string_view text, std::string_view colour, const Highlighting& colours)
{
    out.append(colour);
    out.append(text);
    if (!colour.empty())
        out.append(colours.end);
}

void appendColouredName(std::string& out, std::string_view name, const HitFormat& format)
{
    out.append(format.colours.name);
    appendNameText(out, name, format.output);
    if (!format.colours.name.empty())
        out.append(format.colours.end);
}

void appendHitText(std::string& out, const ShownLine& line, const HitFormat& format)
{
    const Utf8Span span = utf8SpanOf(line.text);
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
    appendLineText(out, line.text, span, done, line.text.size(), format.output);
}

// NAME:NUMBER: (or NAME-NUMBER- for context), with the column after the
// number when one is given.
void appendLineStart(std::string& out, std::string_view name, const ShownLine& line, const HitFormat& format,
                     std::optional<std::size_t> column)
{
    const Highlighting& colours = format.colours;
    const std::string_view separator = line.kind == LineKind::Match ? ":" : "-";
    appendColouredName(out, name, format);
    if (format.nullAfterName)
        out.push_back('\0');
    else
        appendColoured(out, separator, colours.separator, colours);
    appendColoured(out, std::to_string(line.number), colours.number, colours);
    appendColoured(out, separator, colours.separator, colours);
    if (column) {
        appendColoured(out, std::to_string(*column), colours.number, colours);
        appendColoured(out, separator, colours.separator, colours);
    }
}

} // namespace

void appendHitName(std::string& out, std::string_view name, const HitFormat& format)
{
    appendColouredName(out, name, format);
    out.push_back(format.nullAfterName ? '\0' : '\n');
}

std::size_t columnOf(const ShownLine& line, std::size_t at)
{
    std::string before;
    appendLineText(before, line.text, utf8SpanOf(line.text), 0, at, OutputTarget::File);
    return before.size() + 1;
}

void appendHitLine(std::string& out, std::string_view name, const ShownLine& line, const HitFormat& format,
                   std::optional<std::size_t> column)
{
    appendLineStart(out, name, line, format, column);
    appendHitText(out, line, format);
    out.push_back('\n');
}

void appendOccurrences(std::string& out, std::string_view name, const ShownLine& line, const HitFormat& format,
                       bool columns)
{
    const Utf8Span span = utf8SpanOf(line.text);
    for (const Submatch& submatch : line.submatches) {
        appendLineStart(out, name, line, format,
                        columns ? std::optional(columnOf(line, submatch.begin)) : std::nullopt);
        out.append(format.colours.match);
        appendLineText(out, line.text, span, submatch.begin, submatch.end, format.output);
        if (!format.colours.match.empty())
            out.append(format.colours.end);
        out.push_back('\n');
    }
}

void appendOccurrenceLines(std::string& out, std::string_view name, const ShownLine& line, const HitFormat& format)
{
    for (const Submatch& submatch : line.submatches) {
        appendLineStart(out, name, line, format, columnOf(line, submatch.begin));
        appendHitText(out, line, format);
        out.push_back('\n');
    }
}

} // namespace qen
