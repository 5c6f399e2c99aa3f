#pragma once
// The tree a search works through: each directory once it is listed holds
// its entries in result order, and each entry says how far its work has
// come. The threads that do the work and the one that delivers the results in
// order meet only here, through each entry's state.

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qen {

struct WalkDirectory;

// Entries of a directory handed out while it is still being listed, at once:
// about as many as one read of the directory gives.
inline constexpr std::size_t listedBatch = 1024;

// Bits of WalkEntry::state.
enum EntryState : std::uint8_t {
    EntryClaimed = 1,   // a thread has taken the entry's work
    EntryDone = 2,      // its outcome is there (a directory: it is listed)
    EntryAwaited = 4,   // the results are delivered up to it; who makes it done delivers on
    EntryGivenBack = 8, // unclaimed again, and in no thread's stack
};

// NotListing: named by the caller, but gone, hidden or no regular file.
enum class ListingOutcome : std::uint8_t { NoHit, Hit, Unreadable, NotListing };

// What a search thread made of a listing for the lines it shows, waiting to
// be written in result order.
struct PendingOutput {
    std::vector<std::string> chunks;
    std::size_t bytes = 0;
};

// One entry of a listed directory, or one listing of a flat search: small,
// for a directory's entries wait until its results are delivered, its name
// in the names of its block (WalkDirectory::names). Holds true: name,
// directory and the entry's place never change once the entry is made;
// outcome, error and output are written only by the thread that claimed it,
// before it is done, and read only after.
struct WalkEntry {
    const char* nameBytes = ""; // as found, NUL-terminated; a directory's with '/' after it
    std::atomic<std::uint8_t> state{0};
    ListingOutcome outcome = ListingOutcome::NoHit;
    std::uint16_t nameSize = 0;               // longName for a name as long or longer (a named listing's)
    int error = 0;                            // errno of an unreadable listing
    std::unique_ptr<WalkDirectory> directory; // a directory entry's directory
    std::unique_ptr<PendingOutput> output;

    static constexpr std::uint16_t longName = 0xFFFF;
    std::string_view name() const
    {
        return nameSize != longName ? std::string_view(nameBytes, nameSize) : std::string_view(nameBytes);
    }
    bool isDirectory() const { return directory != nullptr; }
};

// Entries for names, in the order of order (all of names when empty), each
// name copied into one block of bytes, which names takes.
struct EntryBlock {
    std::unique_ptr<WalkEntry[]> entries;
    std::unique_ptr<char[]> names;
};
EntryBlock entriesNamed(const std::vector<std::string>& names, const std::vector<std::size_t>& order = {});

// A directory of the walk. Holds true: parent, entry and depth never change;
// device and inode are written once, before fd first holds a descriptor;
// entries and error are written by the thread that lists it, before its
// entry is done. A directory is let go by the one that delivers the
// results, once everything below it has been delivered.
struct WalkDirectory {
    WalkDirectory(WalkDirectory* parent, WalkEntry* entry)
        : parent(parent), entry(entry), depth(parent ? parent->depth + 1 : 0)
    {
    }

    WalkDirectory* const parent; // none for the start
    WalkEntry* const entry;      // the entry in the parent that names it
    const std::size_t depth;

    // Its descriptor while open (open_directories.h).
    std::atomic<int> fd{-1};
    std::atomic<int> pins{0};
    std::atomic<std::uint32_t> usesLeft{0}; // entries that still have to open something in it
    std::atomic<bool> recentlyUsed{false};
    bool identified = false; // device and inode are known
    dev_t device = 0;
    ino_t inode = 0;
    std::size_t openSlot = 0; // where open_directories keeps it

    // The entries, entryAt(0) to entryAt(entryCount - 1) in result order.
    // A directory listed in one go holds them in that order in entries; a
    // large one, whose entries were handed out while it was still being
    // listed, holds them in blocks of listedBatch as listed (entries the
    // first), and order points at them in result order once the listing
    // is whole. listedCount counts the entries in the blocks.
    std::unique_ptr<WalkEntry[]> entries;
    std::vector<std::unique_ptr<WalkEntry[]>> laterEntries;
    std::vector<std::unique_ptr<char[]>> names; // of the entries' blocks
    std::unique_ptr<WalkEntry*[]> order;
    std::size_t entryCount = 0;
    std::size_t listedCount = 0;
    std::size_t letGoFrom = 0; // destroyTree's place in the blocks
    int error = 0;             // errno of a listing that failed, whole or in part

    WalkEntry& entryAt(std::size_t i) const { return order ? *order[i] : entries[i]; }
    // The i-th entry as listed, i below listedCount.
    WalkEntry& listedAt(std::size_t i) const
    {
        if (laterEntries.empty() || i < listedBatch)
            return entries[i];
        i -= listedBatch;
        return laterEntries[i / listedBatch][i % listedBatch];
    }
    void releaseEntries()
    {
        order.reset();
        laterEntries.clear();
        entries.reset();
        names.clear();
        entryCount = listedCount = 0;
    }
};

// Appends to path the names of the directories from below the root down to
// directory, each with its '/'.
void appendPathBelowRoot(std::string& path, const WalkDirectory& directory);

// Lets go of a tree of any depth without a recursion per level.
void destroyTree(std::unique_ptr<WalkDirectory> root);

} // namespace qen
