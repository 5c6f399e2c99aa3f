#include "cli/hit_format.h"

#include "cli/terminal_text.h"
#include "platform/ansi_text.h"
#include "search/listing_lines.h"

#include <algorithm>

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

// A mark inside a UTF-8 character would cut it in two on the terminal, so an
// occurrence that begins or ends inside one is widened to the whole of it.
std::size_t characterStart(std::string_view text, Utf8Span span, std::size_t at)
{
    while (at > span.begin && at < span.end && isUtf8Continuation(static_cast<unsigned char>(text[at])))
        --at;
    return at;
}

std::size_t characterEnd(std::string_view text, Utf8Span span, std::size_t at)
{
    while (at > span.begin && at < span.end && isUtf8Continuation(static_cast<unsigned char>(text[at])))
        ++at;
    return at;
}

void appendHitText(std::string& out, const MatchingLine& line, std::size_t termLength, const HitFormat& format)
{
    const Utf8Span span = utf8SpanOf(line.text);
    const Highlighting& colours = format.colours;
    std::size_t done = 0;
    if (!colours.match.empty()) {
        for (const std::size_t start : line.starts) {
            const std::size_t begin = std::max(done, characterStart(line.text, span, start));
            const std::size_t end = characterEnd(line.text, span, std::min(start + termLength, line.text.size()));
            if (end <= begin)
                continue;
            appendLineText(out, line.text, span, done, begin, format.output);
            out.append(colours.match);
            appendLineText(out, line.text, span, begin, end, format.output);
            out.append(colours.end);
            done = end;
        }
    }
    appendLineText(out, line.text, span, done, line.text.size(), format.output);
}

} // namespace

void appendHitName(std::string& out, std::string_view name, const HitFormat& format)
{
    appendColouredName(out, name, format);
    out.push_back(format.nullAfterName ? '\0' : '\n');
}

void appendHitLine(std::string& out, std::string_view name, const MatchingLine& line, std::size_t termLength,
                   const HitFormat& format)
{
    const Highlighting& colours = format.colours;
    appendColouredName(out, name, format);
    if (format.nullAfterName)
        out.push_back('\0');
    else
        appendColoured(out, ":", colours.separator, colours);
    appendColoured(out, std::to_string(line.number), colours.number, colours);
    appendColoured(out, ":", colours.separator, colours);
    appendHitText(out, line, termLength, format);
    out.push_back('\n');
}

} // namespace qen
