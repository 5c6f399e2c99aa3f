#include "cli/search_output.h"

#include "cli/command_line.h"
#include "cli/output_stream.h"
#include "search/hit_count.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace qen {

namespace {

// The lines of one listing after another, each as NAME:NUMBER:TEXT.
class LinesFormatter : public ListingFormatter {
public:
    LinesFormatter(const HitFormat& format, std::size_t termLength) : format_(format), termLength_(termLength) {}

    void beginListing(std::string_view path, std::string&) override { name_.assign(path); }
    LinesWanted line(const MatchingLine& line, std::string& out) override
    {
        appendHitLine(out, name_, line, termLength_, format_);
        return LinesWanted::More;
    }
    void endListing(std::string&) override {}

private:
    const HitFormat format_;
    const std::size_t termLength_;
    std::string name_;
};

} // namespace

SearchOutput::SearchOutput(const SearchRequest& request, bool toTerminal, OutputStream& out, std::ostream& err)
    : request_(request), toTerminal_(toTerminal), out_(out), err_(err)
{
    format_.colours =
        highlighting(coloursWanted(request.colour, toTerminal, std::getenv("NO_COLOR"), std::getenv("TERM")));
    format_.nullAfterName = request.nullAfterName;
}

ListingFormatterFactory SearchOutput::lineFormatters(std::size_t termLength) const
{
    return [format = format_, termLength] { return std::make_unique<LinesFormatter>(format, termLength); };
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
    if (request_.countOnly || request_.lines)
        return SinkReply::Continue;
    text_.clear();
    appendHitName(text_, path, format_);
    out_.write(text_);
    return afterWriting();
}

SinkReply SearchOutput::write(std::string_view bytes)
{
    // A hit's lines come before its hit: a reader that quits after the
    // first line has had a hit.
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
        err_ << "qen-suche: " << failure.path << ": " << std::strerror(failure.error) << "\n";
    return SinkReply::Continue;
}

void SearchOutput::finish()
{
    if (request_.countOnly)
        out_.write(hitCountText(hits_) + "\n");
}

} // namespace qen
