/*
 * Reads an open directory through FileFinder and turns the names a search takes into entries owned
 * by the WalkDirectory, which it passes to the caller's callback. A short listing is sorted first
 * and handed out once. A listing that reaches listedBatch names goes out in blocks as it is read;
 * since those entries may not move any more, orderBlocks then sorts pointers to them.
 */
#include "search/directory_walk.h"

#include "search/walk_tree.h"
#include "system/ansi_text.h"
#include "system/file_finder.h"
#include "system/result_order.h"

#include <algorithm>
#include <vector>

namespace qen {

namespace {

// Entries for names, in that order, each subdirectory with its directory;
// directory keeps their names.
std::unique_ptr<WalkEntry[]> entriesOf(const std::vector<std::string>& names, const std::vector<std::size_t>& order,
                                       WalkDirectory& directory)
{
    EntryBlock block = entriesNamed(names, order);
    for (std::size_t i = 0; i < names.size(); ++i) {
        WalkEntry& entry = block.entries[i];
        // listDirectory appends the '/' to subdirectories only, and no file name can contain one,
        // so it marks them reliably.
        if (entry.name().back() == '/')
            entry.directory = std::make_unique<WalkDirectory>(&directory, &entry);
    }
    directory.names.push_back(std::move(block.names));
    return std::move(block.entries);
}

// The entries of a directory that was handed out in blocks, in result order.
void orderBlocks(WalkDirectory& directory)
{
    std::vector<WalkEntry*> listed(directory.listedCount);
    for (std::size_t i = 0; i < listed.size(); ++i)
        listed[i] = &directory.listedAt(i);
    // Has to be stable: "a.txt" and "A.TXT" compare equal and must keep their listed order.
    std::stable_sort(listed.begin(), listed.end(), [](const WalkEntry* a, const WalkEntry* b) {
        return compareByUpperAnsi(a->name(), b->name()) < 0;
    });
    directory.order = std::make_unique<WalkEntry*[]>(listed.size());
    std::copy(listed.begin(), listed.end(), directory.order.get());
    directory.entryCount = listed.size();
}

} // namespace

void listDirectory(int fd, WalkDirectory& directory, const HandOut& handOut, const ListingNameRule& listings)
{
    std::vector<std::string> names;
    FileFinder finder(fd, "*.*", ATTR_DIRECTORY);
    const auto handOutListed = [&] {
        std::unique_ptr<WalkEntry[]> block = entriesOf(names, {}, directory);
        // Taken before the move; moving the unique_ptr leaves the array where it is, so the
        // pointer stays valid.
        WalkEntry* first = block.get();
        if (directory.entries)
            directory.laterEntries.push_back(std::move(block));
        else
            directory.entries = std::move(block);
        directory.listedCount += names.size();
        const std::size_t count = names.size();
        names.clear();
        handOut(first, count);
    };
    while (const auto entry = finder.next()) {
        if ((entry->attributes & ATTR_DIRECTORY) != 0) {
            if (!entry->isSymbolicLink)
                names.push_back(entry->name + '/');
        } else if (listings.matches(entry->name)) {
            names.push_back(entry->name);
        }
        if (names.size() == listedBatch)
            handOutListed();
    }
    // Names read before a failure are still handed out.
    directory.error = finder.error();
    if (directory.entries) {
        // Empty when the count was an exact multiple of listedBatch.
        if (!names.empty())
            handOutListed();
        orderBlocks(directory);
        return;
    }
    const std::vector<std::size_t> order = resultOrderOf(names);
    directory.entries = entriesOf(names, order, directory);
    directory.entryCount = directory.listedCount = names.size();
    // Also reached for an empty directory, with a count of 0.
    handOut(directory.entries.get(), directory.entryCount);
}

} // namespace qen
