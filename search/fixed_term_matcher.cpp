/*
 * Turns the terms of a request into one matcher. buildFixedTermMatcher makes a SearchTerm of each
 * text and picks a class by how many remain: one term is asked directly, several are searched side
 * by side and their results combined. In both, candidate works on a raw range of bytes, while
 * lineHolds and termsIn take a single line and ask firstIn. Terms are known by their index in the
 * list, which is what termsIn reports.
 */
#include "search/fixed_term_matcher.h"

#include "search/earliest_find.h"
#include "search/term_occurrences.h"

#include <algorithm>

namespace qen {

namespace {

class OneFixedTerm final : public Matcher {
public:
    OneFixedTerm(SearchTerm term, TermsWanted wanted) : Matcher(wanted), term_(std::move(term)) {}

    const char* candidate(const char* begin, const char* end) const override { return term_.findCandidate(begin, end); }

    bool lineHolds(std::string_view line, std::vector<Submatch>* occurrences, std::size_t from) const override
    {
        auto found = term_.firstIn(line, from);
        // Without a vector the first occurrence settles the answer. On a miss the caller's vector
        // keeps its old content, as clear() comes later.
        if (!found || occurrences == nullptr)
            return found.has_value();
        occurrences->clear();
        // Each search resumes at the end of the last occurrence, so occurrences don't overlap:
        // after one at [0, 2) the next starts at 2 or later.
        for (; found; found = term_.firstIn(line, found->end))
            occurrences->push_back(*found);
        return true;
    }

    void termsIn(std::string_view line, TermsSeen& seen) const override
    {
        if (term_.firstIn(line))
            seen.see(0);
    }

    std::size_t termCount() const override { return 1; }

private:
    SearchTerm term_;
};

class SeveralFixedTerms final : public Matcher {
public:
    SeveralFixedTerms(std::vector<SearchTerm> terms, TermsWanted wanted) : Matcher(wanted), terms_(std::move(terms)) {}

    const char* candidate(const char* begin, const char* end) const override
    {
        return earliestFind(
            terms_, begin, end,
            [](const SearchTerm& term, const char* from, const char* to) { return term.findCandidate(from, to); },
            [](const SearchTerm& term) { return term.longestForm() - 1; });
    }

    bool lineHolds(std::string_view line, std::vector<Submatch>* occurrences, std::size_t from) const override
    {
        // A plain yes or no needs no merging and stops at the first term found.
        if (occurrences == nullptr)
            return std::any_of(terms_.begin(), terms_.end(),
                               [&](const SearchTerm& term) { return term.firstIn(line, from).has_value(); });
        return mergedOccurrences(
            terms_.size(), line, from, [&](std::size_t term, std::size_t at) { return terms_[term].firstIn(line, at); },
            [](std::size_t at) { return at + 1; }, *occurrences);
    }

    void termsIn(std::string_view line, TermsSeen& seen) const override
    {
        // Terms already in seen are not searched again, so a caller that passes the same seen for
        // further lines pays only for those still missing.
        for (std::size_t term = 0; term < terms_.size(); ++term)
            if (!seen.saw(term) && terms_[term].firstIn(line))
                seen.see(term);
    }

    std::size_t termCount() const override { return terms_.size(); }

private:
    std::vector<SearchTerm> terms_;
};

} // namespace

std::shared_ptr<const Matcher> buildFixedTermMatcher(const MatchRequest& request)
{
    std::vector<SearchTerm> terms;
    for (const std::string& text : request.terms) {
        SearchTerm term(text, request.caseMode, request.extent);
        // A term given twice is looked for once.
        const bool known = std::any_of(terms.begin(), terms.end(), [&](const SearchTerm& other) {
            // Compares the text matched, not the text given, so terms that differ only as written
            // count as one.
            return other.matchedText() == term.matchedText();
        });
        // With All, repeats stay, so that termCount() and the indices agree with request.terms: a,
        // b, a gives three terms, otherwise two.
        if (!known || request.wanted == TermsWanted::All)
            terms.push_back(std::move(term));
    }
    // Counted after repeats are dropped, so x given twice takes the single path unless All is
    // wanted.
    if (terms.size() == 1)
        return std::make_shared<OneFixedTerm>(std::move(terms.front()), request.wanted);
    return std::make_shared<SeveralFixedTerms>(std::move(terms), request.wanted);
}

} // namespace qen
