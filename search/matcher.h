#pragma once
// What a search looks for, built once from what was asked and then shared by
// everything that matches: the scanner's candidates and confirmation, the
// matching lines and their occurrences, the viewer's find and the window's
// search. Every kind reads a line as the line rule reads it (search_term.h):
// UTF-8 where it is valid UTF-8, else Windows-1252.

#include "search/search_term.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qen {

enum class TermSyntax {
    Fixed,   // each term is text, matched by the term's rule (search_term.h)
    Pattern, // each term is a regular expression in RE2's syntax
};

enum class TermsWanted {
    Any, // a listing is a hit when a line holds any of the terms
    All, // only when every term stands somewhere in it, on any of its lines
};

struct MatchRequest {
    // As given: UTF-8 where valid, else Windows-1252. None is empty.
    std::vector<std::string> terms;
    TermSyntax syntax = TermSyntax::Fixed;
    CaseMode caseMode = CaseMode::Match;
    TermExtent extent = TermExtent::Anywhere;
    TermsWanted wanted = TermsWanted::Any;
};

// Which of a matcher's terms have been seen, for TermsWanted::All.
class TermsSeen {
public:
    explicit TermsSeen(std::size_t terms = 0) { reset(terms); }
    void reset(std::size_t terms)
    {
        seen_.assign(terms, false);
        left_ = terms;
    }
    void see(std::size_t term)
    {
        if (!seen_[term]) {
            seen_[term] = true;
            --left_;
        }
    }
    bool saw(std::size_t term) const { return seen_[term]; }
    bool all() const { return left_ == 0; }

private:
    std::vector<bool> seen_;
    std::size_t left_ = 0;
};

// Holds true: immutable once built, so every thread of a search may use it
// at once.
class Matcher {
public:
    virtual ~Matcher() = default;

    // The first place in [begin, end), a run of whole lines of a listing, at
    // which an occurrence may begin, or nullptr. No occurrence that a line
    // holds begins before the first candidate at or after that line's start;
    // a candidate need not be one.
    virtual const char* candidate(const char* begin, const char* end) const = 0;

    // Whether line holds an occurrence of any term that begins at byte from
    // or after it. With occurrences, also where each lies in the line: left
    // to right, none overlapping the one before, and of two that begin at
    // one place the longer.
    virtual bool lineHolds(std::string_view line, std::vector<Submatch>* occurrences = nullptr,
                           std::size_t from = 0) const = 0;

    // Marks in seen the terms that line holds.
    virtual void termsIn(std::string_view line, TermsSeen& seen) const = 0;

    virtual std::size_t termCount() const = 0;
    TermsWanted wanted() const { return wanted_; }
    // Whether a listing is a hit only once every term was seen in it.
    bool wantsEveryTerm() const { return wanted_ == TermsWanted::All && termCount() > 1; }

protected:
    explicit Matcher(TermsWanted wanted) : wanted_(wanted) {}

private:
    TermsWanted wanted_;
};

// Why a request gives no matcher: the term at fault and the reason, in the
// words of the library that refused it.
struct MatcherError {
    std::string term;
    std::string reason;
};

struct BuiltMatcher {
    std::shared_ptr<const Matcher> matcher;
    std::optional<MatcherError> error;
};

BuiltMatcher buildMatcher(const MatchRequest& request);

// The matcher of one fixed term, which cannot fail.
std::shared_ptr<const Matcher> fixedTermMatcher(std::string_view term, CaseMode caseMode,
                                                TermExtent extent = TermExtent::Anywhere);

// The two matchers of one request that differ only in their case, built
// together: the window's viewer follows the case box at every find.
struct CaseMatchers {
    std::shared_ptr<const Matcher> matchCase;
    std::shared_ptr<const Matcher> ignoreCase;

    const std::shared_ptr<const Matcher>& forCase(CaseMode caseMode) const
    {
        return caseMode == CaseMode::Match ? matchCase : ignoreCase;
    }
};

// Both matchers of one fixed term.
CaseMatchers fixedTermMatchers(std::string_view term);

} // namespace qen
