#include "search/walk_tree.h"

namespace qen {

void appendPathBelowRoot(std::string& path, const WalkDirectory& directory)
{
    std::vector<const std::string*> names;
    for (const WalkDirectory* at = &directory; at->parent != nullptr; at = at->parent)
        names.push_back(&at->entry->name);
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        path.append(**name);
}

void destroyTree(std::unique_ptr<WalkDirectory> root)
{
    // Every array of entries is taken out of its directory first, parents
    // before children; let go of from the last, each holds directories whose
    // own entries are gone already.
    std::vector<std::unique_ptr<WalkEntry[]>> arrays;
    std::vector<WalkDirectory*> pending{root.get()};
    while (!pending.empty()) {
        WalkDirectory* directory = pending.back();
        pending.pop_back();
        if (!directory || !directory->entries)
            continue;
        for (std::size_t i = 0; i < directory->entryCount; ++i)
            pending.push_back(directory->entryAt(i).directory.get());
        arrays.push_back(std::move(directory->entries));
        for (std::unique_ptr<WalkEntry[]>& block : directory->laterEntries)
            arrays.push_back(std::move(block));
        directory->releaseEntries();
    }
    while (!arrays.empty())
        arrays.pop_back();
}

} // namespace qen
