#include "search/subdirectory_search.h"

namespace qen {

// Filled in with the directory walk; until then a run in this mode does nothing.
void searchSubdirectories(SearchContext&) {}

} // namespace qen
