#include "search/directory_walk.h"

#include "platform/file_finder.h"
#include "platform/result_order.h"
#include "search/walk_tree.h"

#include <algorithm>
#include <vector>

namespace qen {

std::string startDirectory(const std::string& currentDir)
{
    std::string start = currentDir;
    while (!start.empty() && start.back() == '/')
        start.pop_back();
    return start + '/';
}

void listDirectory(int fd, WalkDirectory& directory, const ListingNameRule& listings)
{
    std::vector<std::string> names;
    FileFinder finder(fd, "*.*", ATTR_DIRECTORY);
    while (const auto entry = finder.next()) {
        if ((entry->attributes & ATTR_DIRECTORY) != 0) {
            if (!entry->isSymbolicLink)
                names.push_back(entry->name + '/');
        } else if (listings.matches(entry->name)) {
            names.push_back(entry->name);
        }
    }
    directory.error = finder.error();
    const std::vector<std::size_t> order = resultOrderOf(names);
    directory.entries = std::make_unique<WalkEntry[]>(names.size());
    directory.entryCount = names.size();
    for (std::size_t i = 0; i < order.size(); ++i) {
        WalkEntry& entry = directory.entries[i];
        entry.name = std::move(names[order[i]]);
        if (entry.name.back() == '/')
            entry.directory = std::make_unique<WalkDirectory>(&directory, &entry);
    }
}

} // namespace qen
