#include "search/pattern_matcher.h"

#include "search/earliest_find.h"
#include "search/pattern_line.h"
#include "search/pattern_literal.h"
#include "search/term_finder.h"
#include "search/term_occurrences.h"

#include <re2/re2.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace qen {

namespace {

// A block is searched a stretch at a time, so that a match far behind a
// line read as Windows-1252 is not looked for again from each line before.
constexpr std::size_t candidateStretch = 16 * 1024;

// The characters a whole word may not touch (word_characters.h), as RE2
// names them.
constexpr const char* notWordCharacter = "[^\\pL\\p{Nd}_]";

// Whether what a pattern matches can depend on what stands around it: where
// it may, a block cannot say what a line alone holds (a line ends at its
// 261st byte too, and loses a carriage return). Taken wide: an escaped '$'
// counts.
bool dependsOnItsSurroundings(const std::string& pattern)
{
    if (pattern.find_first_of("^$") != std::string::npos)
        return true;
    for (const char* assertion : {"\\b", "\\B", "\\A", "\\z"})
        if (pattern.find(assertion) != std::string::npos)
            return true;
    return false;
}

RE2::Options optionsFor(CaseMode caseMode, bool neverLineFeed)
{
    RE2::Options options;
    options.set_log_errors(false);
    options.set_case_sensitive(caseMode == CaseMode::Match);
    options.set_never_nl(neverLineFeed);
    options.set_max_mem(64 << 20);
    return options;
}

// A term as a line is matched: as it is, or as a whole word, found as its
// first group behind a character that is none of a word's (or at the
// line's start, tried first, as nothing can begin before it).
class LinePattern {
public:
    LinePattern(const std::string& pattern, CaseMode caseMode, TermExtent extent)
    {
        const RE2::Options options = optionsFor(caseMode, false);
        if (extent == TermExtent::Anywhere) {
            anywhere_ = std::make_unique<RE2>(pattern, options);
            return;
        }
        const std::string after = std::string(")(?:") + notWordCharacter + "|\\z)";
        atStart_ = std::make_unique<RE2>("\\A(" + pattern + after, options);
        behindBoundary_ = std::make_unique<RE2>(std::string(notWordCharacter) + "(" + pattern + after, options);
    }

    bool ok() const { return anywhere_ ? anywhere_->ok() : atStart_->ok() && behindBoundary_->ok(); }
    const std::string& error() const
    {
        return anywhere_ ? anywhere_->error() : (atStart_->ok() ? behindBoundary_ : atStart_)->error();
    }

    // The first occurrence in the text that begins at from or later, in
    // offsets of the text; without where, only whether there is one.
    std::optional<Submatch> first(const PatternLine& reading, std::size_t from, bool where) const
    {
        const re2::StringPiece text(reading.text().data(), reading.text().size());
        if (from > text.size())
            return std::nullopt;
        re2::StringPiece groups[2];
        if (anywhere_) {
            if (!anywhere_->Match(text, from, text.size(), RE2::UNANCHORED, groups, where ? 1 : 0))
                return std::nullopt;
            return where ? spanOf(groups[0], text) : Submatch{from, from};
        }
        if (from == 0 && atStart_->Match(text, 0, text.size(), RE2::ANCHOR_START, groups, 2))
            return spanOf(groups[1], text);
        // The character before from may be the one a word stands behind.
        const std::size_t start = from > 0 ? reading.boundaryBefore(from) : 0;
        if (!behindBoundary_->Match(text, start, text.size(), RE2::UNANCHORED, groups, 2))
            return std::nullopt;
        return spanOf(groups[1], text);
    }

private:
    static Submatch spanOf(const re2::StringPiece& occurrence, const re2::StringPiece& text)
    {
        const auto begin = static_cast<std::size_t>(occurrence.data() - text.data());
        return {begin, begin + occurrence.size()};
    }

    std::unique_ptr<RE2> anywhere_;
    std::unique_ptr<RE2> atStart_;
    std::unique_ptr<RE2> behindBoundary_;
};

std::string anyOf(const std::vector<std::string>& patterns)
{
    std::string any;
    for (const std::string& pattern : patterns)
        any += (any.empty() ? "(?:" : "|(?:") + pattern + ")";
    return any;
}

const char* firstInvalidUtf8(const char* begin, const char* end)
{
    constexpr std::uint64_t highBits = 0x8080808080808080ULL;
    for (const char* at = begin; at < end;) {
        if (end - at >= 8) {
            std::uint64_t word;
            std::memcpy(&word, at, sizeof word);
            if ((word & highBits) == 0) {
                at += 8;
                continue;
            }
        }
        if (static_cast<unsigned char>(*at) < 0x80) {
            ++at;
            continue;
        }
        std::size_t next = 0;
        const std::string_view rest(at, static_cast<std::size_t>(end - at));
        if (!nextUtf8CodePoint(rest, next))
            return at;
        at += next;
    }
    return nullptr;
}

const char* lineStartBefore(const char* at, const char* from)
{
    const void* feed = ::memrchr(from, '\n', static_cast<std::size_t>(at - from));
    return feed == nullptr ? from : static_cast<const char*>(feed) + 1;
}

const char* lineEndAfter(const char* at, const char* end)
{
    const void* feed = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
    return feed == nullptr ? end : static_cast<const char*>(feed) + 1;
}

class Patterns final : public Matcher {
public:
    Patterns(TermsWanted wanted, TermExtent extent) : Matcher(wanted), extent_(extent) {}

    // Compiles the patterns; the first that RE2 refuses is the error.
    std::optional<MatcherError> compile(const std::vector<std::string>& terms, CaseMode caseMode)
    {
        std::vector<std::string> texts;
        bool everyOneHasALiteral = true;
        for (const std::string& term : terms) {
            std::string text = termText(term);
            if (const auto literal = requiredLiteral(text, caseMode))
                literals_.emplace_back(*literal, caseMode == CaseMode::Ignore ? ByteFold::Windows1252 : ByteFold::None);
            else
                everyOneHasALiteral = false;
            // RE2's reason names the pattern as given, not a word's groups
            // around it.
            if (extent_ == TermExtent::WholeWord) {
                const RE2 plain(text, optionsFor(caseMode, false));
                if (!plain.ok())
                    return MatcherError{term, plain.error()};
            }
            everyLine_ = everyLine_ || dependsOnItsSurroundings(text);
            lines_.push_back(std::make_unique<LinePattern>(text, caseMode, extent_));
            if (!lines_.back()->ok())
                return MatcherError{term, lines_.back()->error()};
            texts.push_back(std::move(text));
        }
        if (!everyOneHasALiteral)
            literals_.clear();
        // Each of the two is built only where it is used.
        const std::string any = anyOf(texts);
        if (literals_.empty() && !everyLine_) {
            blocks_ = std::make_unique<RE2>(any, optionsFor(caseMode, true));
            if (!blocks_->ok())
                return MatcherError{terms.size() == 1 ? terms.front() : any, blocks_->error()};
        }
        if (lines_.size() > 1) {
            anyLine_ = std::make_unique<LinePattern>(any, caseMode, extent_);
            if (!anyLine_->ok())
                return MatcherError{any, anyLine_->error()};
        }
        return std::nullopt;
    }

    const char* candidate(const char* begin, const char* end) const override
    {
        // A line that holds a literal every match needs is confirmed whole,
        // whatever its reading.
        if (!literals_.empty()) {
            const char* const literal = firstLiteral(begin, end);
            return literal == nullptr ? nullptr : lineStartBefore(literal, begin);
        }
        if (everyLine_)
            return begin < end ? begin : nullptr;
        for (const char* from = begin; from < end;) {
            const char* const stretchEnd = lineEndAfter(
                end - from > static_cast<std::ptrdiff_t>(candidateStretch) ? from + candidateStretch : end, end);
            // A line read as Windows-1252 is matched as what it shows, so
            // it is a candidate of its own; the UTF-8 before it is searched.
            const char* const invalid = firstInvalidUtf8(from, stretchEnd);
            const char* const searchEnd = invalid == nullptr ? stretchEnd : lineStartBefore(invalid, from);
            re2::StringPiece found;
            const re2::StringPiece text(from, static_cast<std::size_t>(searchEnd - from));
            if (searchEnd > from && blocks_->Match(text, 0, text.size(), RE2::UNANCHORED, &found, 1))
                return found.data();
            if (invalid != nullptr)
                return searchEnd;
            from = stretchEnd;
        }
        return nullptr;
    }

    bool lineHolds(std::string_view line, std::vector<Submatch>* occurrences, std::size_t from) const override
    {
        const PatternLine reading(line);
        if (occurrences == nullptr) {
            const LinePattern& any = lines_.size() == 1 ? *lines_.front() : *anyLine_;
            return any.first(reading, reading.textOffsetOf(from), false).has_value();
        }
        const bool held = mergedOccurrences(
            lines_.size(), reading.text(), reading.textOffsetOf(from),
            [&](std::size_t term, std::size_t at) { return lines_[term]->first(reading, at, true); },
            [&](std::size_t at) { return reading.boundaryAfter(at); }, *occurrences);
        for (Submatch& occurrence : *occurrences)
            occurrence = {reading.lineOffsetOf(occurrence.begin), reading.lineOffsetOf(occurrence.end)};
        return held;
    }

    void termsIn(std::string_view line, TermsSeen& seen) const override
    {
        const PatternLine reading(line);
        for (std::size_t term = 0; term < lines_.size(); ++term)
            if (!seen.saw(term) && lines_[term]->first(reading, 0, false))
                seen.see(term);
    }

    std::size_t termCount() const override { return lines_.size(); }

private:
    const char* firstLiteral(const char* begin, const char* end) const
    {
        if (literals_.size() == 1)
            return literals_.front().find(begin, end);
        return earliestFind(
            literals_, begin, end,
            [](const TermFinder& literal, const char* from, const char* to) { return literal.find(from, to); },
            [](const TermFinder& literal) { return literal.size() - 1; });
    }

    TermExtent extent_;
    bool everyLine_ = false;
    std::vector<std::unique_ptr<LinePattern>> lines_; // one a term
    std::unique_ptr<RE2> blocks_;                     // any term, in whole blocks, unless literals_ or everyLine_
    std::unique_ptr<LinePattern> anyLine_;            // any of several terms, in one line
    std::vector<TermFinder> literals_;                // one a term, when every term has one
};

} // namespace

BuiltMatcher buildPatternMatcher(const MatchRequest& request)
{
    auto patterns = std::make_shared<Patterns>(request.wanted, request.extent);
    if (auto error = patterns->compile(request.terms, request.caseMode))
        return {nullptr, std::move(error)};
    return {std::move(patterns), std::nullopt};
}

} // namespace qen
