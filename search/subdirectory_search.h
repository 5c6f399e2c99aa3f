#pragma once
// The subdirectory mode of a search run: the current directory and every
// directory below it are walked and each hit is listed with its path.

#include "search/search_run.h"

namespace qen {

void searchSubdirectories(SearchContext& run);

} // namespace qen
