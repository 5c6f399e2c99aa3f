#pragma once
// The term of a search in the form in which lines are matched.

#include <string>
#include <string_view>

namespace qen {

enum class CaseMode { Match, Ignore };

struct SearchTerm {
    std::string matched; // upper-cased (upperAnsi) when case is ignored
    CaseMode caseMode;
};

// The term as typed, upper-cased when case is ignored: the one place where
// a term is upper-cased.
SearchTerm searchTermFrom(std::string_view typed, CaseMode caseMode);

} // namespace qen
