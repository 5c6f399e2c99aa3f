#include "search/walk_tree.h"

#include <algorithm>

namespace qen {

EntryBlock entriesNamed(const std::vector<std::string>& names, const std::vector<std::size_t>& order)
{
    std::size_t bytes = 0;
    for (const std::string& name : names)
        bytes += name.size() + 1;
    EntryBlock block{std::make_unique<WalkEntry[]>(names.size()), std::make_unique<char[]>(bytes)};
    char* at = block.names.get();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[order.empty() ? i : order[i]];
        std::copy(name.begin(), name.end(), at);
        at[name.size()] = '\0';
        block.entries[i].nameBytes = at;
        block.entries[i].nameSize = static_cast<std::uint16_t>(std::min<std::size_t>(name.size(), WalkEntry::longName));
        at += name.size() + 1;
    }
    return block;
}

void appendPathBelowRoot(std::string& path, const WalkDirectory& directory)
{
    std::vector<std::string_view> names;
    for (const WalkDirectory* at = &directory; at->parent != nullptr; at = at->parent)
        names.push_back(at->entry->name());
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        path.append(*name);
}

void destroyTree(std::unique_ptr<WalkDirectory> root)
{
    // Depth first, without a stack that could not be had when memory has
    // run out: down to the next subdirectory that still holds entries, and
    // back up by the parent once none below holds any, so that letting go
    // of a directory's entries never recurses.
    WalkDirectory* const top = root.get();
    WalkDirectory* at = top;
    if (at != nullptr)
        at->letGoFrom = 0;
    while (at != nullptr) {
        WalkDirectory* below = nullptr;
        while (below == nullptr && at->letGoFrom < at->listedCount) {
            WalkDirectory* child = at->listedAt(at->letGoFrom++).directory.get();
            if (child != nullptr && child->entries)
                below = child;
        }
        if (below != nullptr) {
            below->letGoFrom = 0;
            at = below;
            continue;
        }
        at->releaseEntries();
        at = at == top ? nullptr : at->parent;
    }
}

} // namespace qen
