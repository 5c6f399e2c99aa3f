#pragma once
// The subdirectory mode of a search run: the current directory and every
// directory below it are walked and each hit is listed with its absolute path.

#include "platform/file_system.h"
#include "search/search_run.h"

#include <string>

namespace qen {

void searchSubdirectories(SearchContext& run);

// Where the walk starts: the current directory of the current drive with
// exactly one '/' at its end.
std::string subdirectorySearchStart(const FileSystem& files);

} // namespace qen
