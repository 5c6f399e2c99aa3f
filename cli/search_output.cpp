#include "cli/search_output.h"

#include "cli/command_line.h"
#include "cli/output_stream.h"
#include "cli/system_error_text.h"
#include "search/hit_count.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace qen {

SearchOutput::SearchOutput(const SearchRequest& request, bool toTerminal, OutputStream& out, std::ostream& err)
    : request_(request), toTerminal_(toTerminal), out_(out), err_(err)
{
    format_.colours =
        highlighting(coloursWanted(request.colour, toTerminal, std::getenv("NO_COLOR"), std::getenv("TERM")));
    format_.nullAfterName = request.nullAfterName;
    format_.output = toTerminal ? Output::Terminal : Output::File;
}

ListingFormatterFactory SearchOutput::lineFormatters()
{
    if (request_.json)
        return [this, prefix = prefix_] { return std::make_unique<JsonLines>(totals_, prefix); };
    return [format = format_, context = request_.context, prefix = prefix_] {
        return std::make_unique<GrepLines>(format, context, prefix);
    };
}

SinkReply SearchOutput::afterWriting()
{
    // On a terminal what is found shows as it is found.
    if (toTerminal_)
        out_.flush();
    return out_.error() != 0 ? SinkReply::Stop : SinkReply::Continue;
}

SinkReply SearchOutput::hit(std::string_view path)
{
    ++hits_;
    if (request_.quiet) {
        quietHit_ = true;
        return SinkReply::Stop;
    }
    if (request_.countOnly || request_.lines)
        return SinkReply::Continue;
    name_.assign(prefix_).append(path);
    text_.clear();
    appendHitName(text_, name_, format_);
    out_.write(text_);
    return afterWriting();
}

SinkReply SearchOutput::write(std::string_view bytes)
{
    // The separator before a first group of lines stands where nothing
    // went before. A hit's lines come before its hit: a reader that quits
    // after the first line has had a hit.
    if (!linesWritten_ && bytes.starts_with(groupSeparator))
        bytes.remove_prefix(groupSeparator.size());
    linesWritten_ = true;
    out_.write(bytes);
    return afterWriting();
}

// What could not be read is named, the search goes on, and the run ends
// with status 2 even when it found something, as grep does.
SinkReply SearchOutput::failure(const ReadFailure& failure)
{
    anythingUnread_ = true;
    if (!request_.noMessages)
        err_ << "qen-suche: " << failure.path << ": " << systemErrorText(failure.error) << "\n";
    return SinkReply::Continue;
}

void SearchOutput::finish(std::uint64_t elapsedNanoseconds)
{
    if (request_.quiet)
        return;
    if (request_.countOnly) {
        out_.write(hitCountText(hits_) + "\n");
        return;
    }
    if (!request_.json)
        return;
    JsonFigures figures;
    figures.searchesWithMatch = totals_.searchesWithMatch;
    figures.searches = figures.searchesWithMatch; // the listings without a hit are not counted
    figures.bytesSearched = totals_.bytesSearched;
    figures.bytesPrinted = totals_.bytesPrinted;
    figures.matchedLines = totals_.matchedLines;
    figures.matches = totals_.matches;
    figures.elapsedNanoseconds = elapsedNanoseconds;
    std::string text;
    appendJsonSummary(text, figures, elapsedNanoseconds);
    out_.write(text);
}

} // namespace qen
