/*
 * Stores hits as slices of two growing strings, one for directories and one for names, with each
 * slice bounded by the end offsets of its predecessor and itself. Adding only appends; sorting
 * orders an array of indices and leaves the stored text alone. Whole hits are put together again
 * one at a time, as they are visited.
 */
#include "cli/hit_list.h"

#include "platform/ansi_text.h"

#include <algorithm>
#include <numeric>

namespace qen {

namespace {

std::string_view piece(const std::string& bytes, const std::vector<std::uint64_t>& ends, std::size_t index)
{
    const std::uint64_t begin = index == 0 ? 0 : ends[index - 1];
    return std::string_view(bytes).substr(begin, ends[index] - begin);
}

// compareByUpperAnsi of the texts a1 + a2 and b1 + b2, without joining them.
int compareJoinedByUpperAnsi(std::string_view a1, std::string_view a2, std::string_view b1, std::string_view b2)
{
    // Each round compares as many bytes as both current pieces have, then moves on to the second
    // piece where the first is used up. "ab/" + "c" against "ab/c/" + "x" compares "ab/", then
    // "c", and then the left side is empty, so it sorts first.
    for (;;) {
        if (a1.empty())
            std::swap(a1, a2);
        if (b1.empty())
            std::swap(b1, b2);
        if (a1.empty() || b1.empty())
            return a1.empty() == b1.empty() ? 0 : (a1.empty() ? -1 : 1);
        const std::size_t common = std::min(a1.size(), b1.size());
        if (const int order = compareByUpperAnsi(a1.substr(0, common), b1.substr(0, common)))
            return order;
        a1.remove_prefix(common);
        b1.remove_prefix(common);
    }
}

} // namespace

void HitList::add(std::string_view hit)
{
    // With the shared start "/d/", the hit "/d/x/y.txt" leaves "x/y.txt", stored as directory "x/"
    // and name "y.txt". Without a slash the directory is empty.
    const std::string_view rest = hit.substr(sharedStart_.size());
    const std::size_t slash = rest.rfind('/');
    const std::string_view directory = slash == std::string_view::npos ? std::string_view() : rest.substr(0, slash + 1);
    // Only the previous hit's directory is checked, so one that comes back later is stored again
    // under a new index.
    if (directoryEnds_.empty() || directoryOf(nameEnds_.size() - 1) != directory) {
        directories_.append(directory);
        directoryEnds_.push_back(directories_.size());
    }
    names_.append(rest.substr(directory.size()));
    nameEnds_.push_back(names_.size());
    directoryIndex_.push_back(static_cast<std::uint32_t>(directoryEnds_.size() - 1));
}

std::string_view HitList::directoryOf(std::size_t index) const
{
    return piece(directories_, directoryEnds_, directoryIndex_[index]);
}

std::string_view HitList::nameOf(std::size_t index) const
{
    return piece(names_, nameEnds_, index);
}

bool HitList::less(std::uint32_t a, std::uint32_t b) const
{
    if (directoryIndex_[a] == directoryIndex_[b])
        return compareByUpperAnsi(nameOf(a), nameOf(b)) < 0;
    // Comparing directories first would put "a/z" before "a/b/c", since "a/" is a prefix of
    // "a/b/"; the joined texts put "a/b/c" first. Equal directories stored twice also compare
    // correctly this way.
    return compareJoinedByUpperAnsi(directoryOf(a), nameOf(a), directoryOf(b), nameOf(b)) < 0;
}

void HitList::forEachSorted(const std::function<void(std::string_view hit, std::size_t index)>& visit) const
{
    std::vector<std::uint32_t> order(nameEnds_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) { return less(a, b); });
    std::string hit = sharedStart_;
    for (const std::uint32_t index : order) {
        hit.resize(sharedStart_.size());
        hit.append(directoryOf(index)).append(nameOf(index));
        visit(hit, index);
    }
}

} // namespace qen
