#include "cli/hit_format.h"

#include "cli/terminal_text.h"
#include "platform/ansi_text.h"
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

// A mark inside a UTF-8 character would cut it in two on the terminal, so an
// occurrence that begins or ends inside one is widened to the whole of it.
std::size_t characterStart(std::string_view text, std::size_t at)
{
    while (at > 0 && at < text.size() && isUtf8Continuation(static_cast<unsigned char>(text[at])))
        --at;
    return at;
}

std::size_t characterEnd(std::string_view text, std::size_t at)
{
    while (at < text.size() && isUtf8Continuation(static_cast<unsigned char>(text[at])))
        ++at;
    return at;
}

void appendLineText(std::string& out, const MatchingLine& line, std::size_t termLength, const Highlighting& colours)
{
    const LineEncoding encoding = encodingOf(line.text);
    if (colours.match.empty()) {
        appendForTerminal(out, line.text, encoding);
        return;
    }
    const bool utf8 = encoding == LineEncoding::Utf8;
    std::size_t done = 0;
    for (const std::size_t start : line.starts) {
        std::size_t begin = utf8 ? characterStart(line.text, start) : start;
        if (begin < done)
            begin = done;
        const std::size_t end = utf8 ? characterEnd(line.text, start + termLength) : start + termLength;
        if (end <= begin)
            continue;
        appendForTerminal(out, line.text.substr(done, begin - done), encoding);
        out.append(colours.match);
        appendForTerminal(out, line.text.substr(begin, end - begin), encoding);
        out.append(colours.end);
        done = end;
    }
    appendForTerminal(out, line.text.substr(done), encoding);
}

} // namespace

void appendHitName(std::string& out, std::string_view name, const HitFormat& format)
{
    appendColoured(out, name, format.colours.name, format.colours);
    out.push_back(format.nullAfterName ? '\0' : '\n');
}

void appendHitLine(std::string& out, std::string_view name, const MatchingLine& line, std::size_t termLength,
                   const HitFormat& format)
{
    const Highlighting& colours = format.colours;
    appendColoured(out, name, colours.name, colours);
    if (format.nullAfterName)
        out.push_back('\0');
    else
        appendColoured(out, ":", colours.separator, colours);
    appendColoured(out, std::to_string(line.number), colours.number, colours);
    appendColoured(out, ":", colours.separator, colours);
    appendLineText(out, line, termLength, colours);
    out.push_back('\n');
}

} // namespace qen
