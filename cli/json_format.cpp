/*
 * Appends the objects of --json to a string the caller owns, each closed by a line feed. The
 * begin, line and end objects take in the member a JsonPath has prepared, so its assign must have
 * run before: with an empty member a comma would follow the opening brace. For a line,
 * appendJsonLine first settles the text and the submatch offsets, then appendLineObject writes
 * them. Nothing is kept between calls, so the order of the objects rests with the caller.
 */
#include "cli/json_format.h"

#include "cli/json_text.h"
#include "cli/terminal_text.h"
#include "system/ansi_text.h"

#include <cstdio>
#include <vector>

namespace qen {

namespace {

// name goes out unescaped, so it must hold nothing that JSON escapes. Commas between members are
// left to the caller.
void appendNumber(std::string& out, std::string_view name, std::uint64_t value)
{
    out += '"';
    out += name;
    out += "\":";
    appendDecimal(out, value);
}

// Gives the same time twice: 1'500'000'000 ns becomes secs 1, nanos 500000000 and human 1.500000s.
// The largest 64-bit value takes 19 characters in the human form, which fits the buffer.
void appendElapsed(std::string& out, const char* name, std::uint64_t nanoseconds)
{
    char human[32];
    std::snprintf(human, sizeof human, "%.6fs", static_cast<double>(nanoseconds) / 1e9);
    out += '"';
    out += name;
    out += "\":{";
    appendNumber(out, "secs", nanoseconds / 1'000'000'000);
    out += ',';
    appendNumber(out, "nanos", nanoseconds % 1'000'000'000);
    out += ",\"human\":";
    appendJsonString(out, human);
    out += '}';
}

void appendStats(std::string& out, const JsonFigures& figures)
{
    out += "\"stats\":{";
    appendElapsed(out, "elapsed", figures.elapsedNanoseconds);
    // The first pair names its type, which the bare braces after it take on. The elapsed member
    // stands before them, so each figure begins with a comma.
    for (const auto& [name, value] : {std::pair{"searches", figures.searches},
                                      {"searches_with_match", figures.searchesWithMatch},
                                      {"bytes_searched", figures.bytesSearched},
                                      {"bytes_printed", figures.bytesPrinted},
                                      {"matched_lines", figures.matchedLines},
                                      {"matches", figures.matches}}) {
        out += ',';
        appendNumber(out, name, value);
    }
    out += '}';
}

// A line whose text, as it is written, is text, valid UTF-8, with its
// submatches at offsets of that text.
void appendLineObject(std::string& out, const JsonPath& path, const JsonLine& line, std::string_view text,
                      std::span<const Submatch> submatches)
{
    out += line.match ? "{\"type\":\"match\",\"data\":{" : "{\"type\":\"context\",\"data\":{";
    out += path.member();
    out += ",\"lines\":{\"text\":\"";
    appendJsonStringPart(out, text);
    // A line end goes through the escapes too, so a raw line feed never splits the object.
    appendJsonStringPart(out, line.lineEnd);
    out += "\"},";
    appendNumber(out, "line_number", line.number);
    out += ',';
    appendNumber(out, "absolute_offset", line.offset);
    out += ",\"submatches\":[";
    for (const Submatch& submatch : submatches) {
        // The loop goes by reference, so the address tells the first submatch, which takes no
        // comma.
        if (&submatch != submatches.data())
            out += ',';
        out += "{\"match\":{\"text\":";
        appendJsonString(out, text.substr(submatch.begin, submatch.end - submatch.begin));
        out += "},";
        // Offsets count bytes of the text before escaping: in a"bc the b starts at 2, though the
        // escape puts it one byte further on in the output.
        appendNumber(out, "start", submatch.begin);
        out += ',';
        appendNumber(out, "end", submatch.end);
        out += '}';
    }
    out += "]}}\n";
}

} // namespace

void JsonPath::assign(std::string_view path)
{
    member_.assign("\"path\":");
    appendJsonData(member_, path);
}

void appendJsonBegin(std::string& out, const JsonPath& path)
{
    out += "{\"type\":\"begin\",\"data\":{";
    out += path.member();
    out += "}}\n";
}

void appendJsonLine(std::string& out, const JsonPath& path, const JsonLine& line)
{
    const Utf8Span span = utf8SpanOf(line.text);
    // Valid UTF-8 is written as it is.
    if (span.begin == 0 && span.end == line.text.size()) {
        appendLineObject(out, path, line, line.text, line.submatches);
        return;
    }
    // The text is rebuilt piece by piece to learn where each submatch lands: if one byte ahead of
    // a submatch at 3 to 5 becomes two, it is written as 4 to 6. done marks how far the line is
    // copied, so submatches must come in ascending order without overlap.
    std::string text;
    std::vector<Submatch> submatches;
    std::size_t done = 0;
    for (const Submatch& submatch : line.submatches) {
        appendLineText(text, line.text, span, done, submatch.begin, OutputTarget::File);
        const std::size_t start = text.size();
        appendLineText(text, line.text, span, submatch.begin, submatch.end, OutputTarget::File);
        submatches.push_back({start, text.size()});
        done = submatch.end;
    }
    appendLineText(text, line.text, span, done, line.text.size(), OutputTarget::File);
    appendLineObject(out, path, line, text, submatches);
}

void appendJsonEnd(std::string& out, const JsonPath& path, const JsonFigures& figures)
{
    out += "{\"type\":\"end\",\"data\":{";
    out += path.member();
    out += ",\"binary_offset\":null,";
    appendStats(out, figures);
    out += "}}\n";
}

void appendJsonSummary(std::string& out, const JsonFigures& figures, std::uint64_t totalNanoseconds)
{
    // Here data stands before type, unlike in the other objects.
    out += "{\"data\":{";
    appendElapsed(out, "elapsed_total", totalNanoseconds);
    out += ',';
    appendStats(out, figures);
    out += "},\"type\":\"summary\"}\n";
}

} // namespace qen
