#pragma once
// The walk's rule for one directory: which of its entries a search takes,
// and in which order.
//
// Subdirectories are entered unless hidden (a name starting with '.') or a
// symbolic link, so the walk stays below its start and cannot loop; regular
// files (links followed) that are not hidden and whose names the search's
// rule takes (listing_name_rule.h) are scanned. FIFOs, sockets and devices are neither.

#include "search/listing_name_rule.h"

#include <cstddef>
#include <functional>
#include <string>

namespace qen {

struct WalkDirectory;
struct WalkEntry;

// Lists the directory open as fd (which stays the caller's) into
// directory's entries, in result order: upperAnsi forms compared byte by
// byte, a subdirectory's name taken with the '/' that follows it in its
// paths (so the order of the entries is the order of the paths below them),
// equal ones in the order the directory gives them. A subdirectory entry
// gets its directory. directory.error is the errno of a listing that failed
// part of the way, 0 otherwise.
//
// Every entry is given to handOut once, in batches: those of a large
// directory while it is still being listed, in the order listed (so that
// they can be worked on before the whole is read and sorted), those of a
// directory listed in one go at the end, in result order. Entries keep their
// places once handed out.
using HandOut = std::function<void(WalkEntry* first, std::size_t count)>;
void listDirectory(int fd, WalkDirectory& directory, const HandOut& handOut, const ListingNameRule& listings = {});

} // namespace qen
