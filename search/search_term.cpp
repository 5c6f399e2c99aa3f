#include "search/search_term.h"

#include "platform/ansi_text.h"

namespace qen {

SearchTerm searchTermFrom(std::string_view typed, CaseMode caseMode)
{
    return {caseMode == CaseMode::Match ? std::string(typed) : upperAnsi(typed), caseMode};
}

} // namespace qen
