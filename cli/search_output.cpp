#include "cli/search_output.h"

#include "cli/command_line.h"
#include "cli/message_prefix.h"
#include "cli/output_stream.h"
#include "cli/process_end.h"
#include "cli/search_command.h"
#include "cli/system_error_text.h"
#include "search/hit_count.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace qen {

SearchOutput::SearchOutput(const SearchRequest& request, bool toTerminal, OutputStream& out, std::ostream& err)
    : request_(request), toTerminal_(toTerminal), out_(out), err_(err)
{
    format_.colours = highlighting(
        coloursWanted(request.colour, toTerminal, std::getenv("NO_COLOR"), std::getenv("TERM")));
    format_.nullAfterName = request.nullAfterName;
    format_.output = toTerminal ? OutputTarget::Terminal : OutputTarget::File;
}

ListingFormatterFactory SearchOutput::lineFormatters()
{
    switch (request_.output) {
    case OutputMode::Json:
        return [this, naming = naming_, most = request_.maxCount] {
            return std::make_unique<JsonLines>(totals_, naming, most);
        };
    case OutputMode::Vimgrep:
        return [format = format_, only = request_.onlyMatching, naming = naming_] {
            return std::make_unique<VimgrepLines>(format, only, naming);
        };
    case OutputMode::CountLines:
        return [format = format_, naming = naming_] { return std::make_unique<CountedLines>(format, naming); };
    default:
        return [format = format_, shape = GrepLines::Shape{request_.context, request_.onlyMatching, request_.column},
                naming = naming_] { return std::make_unique<GrepLines>(format, shape, naming); };
    }
}

bool SearchOutput::anyHit() const
{
    if (request_.output == OutputMode::NamesWithout && !request_.quiet)
        return withoutHit_ > 0;
    return hits_ > 0 || linesWritten_;
}

SinkReply SearchOutput::afterWriting()
{
    // On a terminal what is found shows as it is found.
    if (toTerminal_)
        out_.flush();
    return out_.error() != 0 ? SinkReply::Stop : SinkReply::Continue;
}

SinkReply SearchOutput::writeName(std::string_view path)
{
    naming_.assign(name_, path);
    text_.clear();
    appendHitName(text_, name_, format_);
    out_.write(text_);
    return afterWriting();
}

SinkReply SearchOutput::hit(std::string_view path)
{
    hits_.fetch_add(1, std::memory_order_relaxed);
    // A quiet search is decided: it ends here, whatever its threads still hold.
    if (request_.quiet) {
        quietHit_.store(true, std::memory_order_relaxed);
        leaveNow(EXIT_HITS);
    }
    if (request_.output != OutputMode::Names)
        return SinkReply::Continue;
    return writeName(path);
}

SinkReply SearchOutput::noHit(std::string_view path)
{
    withoutHit_.fetch_add(1, std::memory_order_relaxed);
    if (request_.quiet)
        return SinkReply::Continue;
    if (request_.output == OutputMode::NamesWithout)
        return writeName(path);
    if (request_.output == OutputMode::CountLines) {
        naming_.assign(name_, path);
        text_.clear();
        appendLineCount(text_, name_, 0, format_);
        out_.write(text_);
        return afterWriting();
    }
    return SinkReply::Continue;
}

SinkReply SearchOutput::write(std::string_view bytes)
{
    // The separator before a first group of lines stands where nothing
    // went before. A hit's lines come before its hit: a reader that quits
    // after the first line has had a hit.
    if (!linesWritten_ && bytes.starts_with(groupSeparator))
        bytes.remove_prefix(groupSeparator.size());
    linesWritten_.store(true, std::memory_order_relaxed);
    out_.write(bytes);
    return afterWriting();
}

// What could not be read is named, the search goes on, and the run ends
// with status 2 even when it found something, as grep does. A listing is
// named as its hit would be.
SinkReply SearchOutput::failure(const ReadFailure& failure)
{
    anythingUnread_.store(true, std::memory_order_relaxed);
    if (request_.noMessages)
        return SinkReply::Continue;
    if (failure.kind == ReadFailure::Kind::Listing)
        naming_.assign(name_, failure.path);
    else
        name_.assign(failure.path);
    // Made before any of the message is written: when memory runs out, the
    // message about that stands alone.
    const std::string reason = systemErrorText(failure.error);
    err_ << messagePrefix << name_ << ": " << reason << "\n";
    return SinkReply::Continue;
}

void SearchOutput::finish(std::uint64_t elapsedNanoseconds)
{
    if (request_.quiet)
        return;
    if (request_.output == OutputMode::Count) {
        out_.write(hitCountText(hits_) + "\n");
        return;
    }
    if (request_.output != OutputMode::Json)
        return;
    JsonFigures figures;
    figures.searches = totals_.searches;
    figures.searchesWithMatch = totals_.searchesWithMatch;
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
