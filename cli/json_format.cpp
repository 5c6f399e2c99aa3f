#include "cli/json_format.h"

#include "cli/json_text.h"
#include "cli/terminal_text.h"

#include <cstdio>

namespace qen {

namespace {

void appendPath(std::string& out, std::string_view path)
{
    out += "\"path\":";
    appendJsonData(out, path);
}

void appendNumber(std::string& out, const char* name, std::uint64_t value)
{
    out += '"';
    out += name;
    out += "\":";
    out += std::to_string(value);
}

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

} // namespace

void appendJsonBegin(std::string& out, std::string_view path)
{
    out += "{\"type\":\"begin\",\"data\":{";
    appendPath(out, path);
    out += "}}\n";
}

void appendJsonLine(std::string& out, std::string_view path, const JsonLine& line)
{
    const Utf8Span span = utf8SpanOf(line.text);
    std::string text;
    std::string submatches;
    std::size_t done = 0;
    for (const Submatch& submatch : line.submatches) {
        appendLineText(text, line.text, span, done, submatch.begin, OutputTarget::File);
        const std::size_t start = text.size();
        appendLineText(text, line.text, span, submatch.begin, submatch.end, OutputTarget::File);
        if (!submatches.empty())
            submatches += ',';
        submatches += "{\"match\":{\"text\":";
        appendJsonString(submatches, std::string_view(text).substr(start));
        submatches += "},";
        appendNumber(submatches, "start", start);
        submatches += ',';
        appendNumber(submatches, "end", text.size());
        submatches += '}';
        done = submatch.end;
    }
    appendLineText(text, line.text, span, done, line.text.size(), OutputTarget::File);
    text += line.lineEnd;

    out += line.match ? "{\"type\":\"match\",\"data\":{" : "{\"type\":\"context\",\"data\":{";
    appendPath(out, path);
    out += ",\"lines\":{\"text\":";
    appendJsonString(out, text);
    out += "},";
    appendNumber(out, "line_number", line.number);
    out += ',';
    appendNumber(out, "absolute_offset", line.offset);
    out += ",\"submatches\":[" + submatches + "]}}\n";
}

void appendJsonEnd(std::string& out, std::string_view path, const JsonFigures& figures)
{
    out += "{\"type\":\"end\",\"data\":{";
    appendPath(out, path);
    out += ",\"binary_offset\":null,";
    appendStats(out, figures);
    out += "}}\n";
}

void appendJsonSummary(std::string& out, const JsonFigures& figures, std::uint64_t totalNanoseconds)
{
    out += "{\"data\":{";
    appendElapsed(out, "elapsed_total", totalNanoseconds);
    out += ',';
    appendStats(out, figures);
    out += "},\"type\":\"summary\"}\n";
}

} // namespace qen
