#include "search/matcher.h"

#include "search/fixed_term_matcher.h"
#include "search/pattern_matcher.h"

namespace qen {

BuiltMatcher buildMatcher(const MatchRequest& request)
{
    if (request.terms.empty())
        return {nullptr, MatcherError{{}, "no term"}};
    if (request.syntax == TermSyntax::Pattern)
        return buildPatternMatcher(request);
    return {buildFixedTermMatcher(request), std::nullopt};
}

std::shared_ptr<const Matcher> fixedTermMatcher(std::string_view term, CaseMode caseMode, TermExtent extent)
{
    MatchRequest request;
    request.terms = {std::string(term)};
    request.caseMode = caseMode;
    request.extent = extent;
    return buildFixedTermMatcher(request);
}

CaseMatchers fixedTermMatchers(std::string_view term)
{
    return {fixedTermMatcher(term, CaseMode::Match), fixedTermMatcher(term, CaseMode::Ignore)};
}

} // namespace qen
