#pragma once
// The status line's texts of a search in the main window: while it runs,
// while it takes long, and after it ended or was stopped.

#include <string>

namespace qen {

std::string searchBusyText();
std::string searchProgressText(long long listingsSearched);
std::string foundText(long long hits);
std::string stoppedSearchText(long long hits);

} // namespace qen
