#pragma once
// What qen-suche makes of the lines of one hit (the engine's formatters,
// listing_formatter.h): grep's lines, rg --vimgrep's, ripgrep's JSON
// objects, or grep -c's count. Each hit is named as its HitNaming says.

#include "cli/hit_format.h"
#include "cli/json_format.h"
#include "search/listing_formatter.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qen {

// How the hits of one place are named: their paths with prefix before them,
// or all by one name (standard input's).
struct HitNaming {
    std::string prefix;
    std::string replacement;

    void assign(std::string& name, std::string_view path) const
    {
        if (!replacement.empty())
            name.assign(replacement);
        else
            name.assign(prefix).append(path);
    }
};

// NAME:NUMBER:TEXT for a line with the term, NAME-NUMBER-TEXT for a line of
// context; with onlyMatching each occurrence alone, with column the column
// of the first after the number. With context, groupSeparator stands
// before each group of lines that does not touch the one before, also
// before a listing's first group: the output drops it where nothing went
// before.
class GrepLines : public ListingFormatter {
public:
    struct Shape {
        bool context = false;
        bool onlyMatching = false;
        bool column = false;
    };
    GrepLines(const HitFormat& format, Shape shape, HitNaming naming)
        : format_(format), shape_(shape), naming_(std::move(naming))
    {
    }

    void beginListing(std::string_view path, std::string& out) override;
    LinesWanted line(const ShownLine& line, std::string& out) override;
    void endListing(std::uint64_t, std::string&) override {}

private:
    const HitFormat format_;
    const Shape shape_;
    const HitNaming naming_;
    std::string path_;
    std::uint64_t lastNumber_ = 0;
};

// NAME:LINE:COLUMN:TEXT for each occurrence (with onlyMatching the
// occurrence for TEXT); lines of context are not written.
class VimgrepLines : public ListingFormatter {
public:
    VimgrepLines(const HitFormat& format, bool onlyMatching, HitNaming naming)
        : format_(format), onlyMatching_(onlyMatching), naming_(std::move(naming))
    {
    }

    void beginListing(std::string_view path, std::string& out) override;
    LinesWanted line(const ShownLine& line, std::string& out) override;
    void endListing(std::uint64_t, std::string&) override {}

private:
    const HitFormat format_;
    const bool onlyMatching_;
    const HitNaming naming_;
    std::string path_;
};

// NAME:COUNT of the listing's matching lines, once it is read.
class CountedLines : public ListingFormatter {
public:
    CountedLines(const HitFormat& format, HitNaming naming) : format_(format), naming_(std::move(naming)) {}

    void beginListing(std::string_view path, std::string& out) override;
    LinesWanted line(const ShownLine& line, std::string& out) override;
    void endListing(std::uint64_t, std::string& out) override;

private:
    const HitFormat format_;
    const HitNaming naming_;
    std::string path_;
    std::uint64_t count_ = 0;
};

// NAME:COUNT as CountedLines writes it.
void appendLineCount(std::string& out, std::string_view name, std::uint64_t count, const HitFormat& format);

// The figures of every listing searched, summed on whichever thread writes.
struct JsonTotals {
    std::atomic<std::uint64_t> matchedLines{0};
    std::atomic<std::uint64_t> matches{0};
    std::atomic<std::uint64_t> bytesSearched{0};
    std::atomic<std::uint64_t> bytesPrinted{0};
    std::atomic<std::uint64_t> searches{0};
    std::atomic<std::uint64_t> searchesWithMatch{0};
};

// begin, a match or context object for each line, end; the figures of
// each listing as rg --json gives them: bytes_searched the whole listing (or
// up to the end of its last matching line that maxCount allows),
// bytes_printed what was written of it before its end. As in rg, the
// summary sums the listings with matches alone.
class JsonLines : public ListingFormatter {
public:
    JsonLines(JsonTotals& totals, HitNaming naming, std::optional<std::uint64_t> maxCount)
        : totals_(totals), naming_(std::move(naming)), maxCount_(maxCount)
    {
    }

    void beginListing(std::string_view path, std::string& out) override;
    LinesWanted line(const ShownLine& line, std::string& out) override;
    void endListing(std::uint64_t bytesRead, std::string& out) override;

private:
    JsonTotals& totals_;
    const HitNaming naming_;
    const std::optional<std::uint64_t> maxCount_;
    std::string path_;
    JsonFigures figures_;
    std::uint64_t lastMatchEnd_ = 0;
};

} // namespace qen
