#pragma once
// The earliest place in a block that any of several finders finds. They are
// asked a stretch at a time, so that the earliest is found without each
// searching the whole rest of the block past another's find.

#include <cstddef>

namespace qen {

inline constexpr std::size_t findStretch = 4096;

// find(finder, from, to): the finder's first find in [from, to) or nullptr;
// reach(finder): how far past a stretch's end a find that begins in it may
// end.
template <typename Finders, typename Find, typename Reach>
const char* earliestFind(const Finders& finders, const char* begin, const char* end, Find find, Reach reach)
{
    for (const char* from = begin; from < end;) {
        const char* const stretchEnd = end - from > static_cast<std::ptrdiff_t>(findStretch) ? from + findStretch : end;
        const char* first = nullptr;
        for (const auto& finder : finders) {
            const std::size_t past = reach(finder);
            const char* limit = end - stretchEnd > static_cast<std::ptrdiff_t>(past) ? stretchEnd + past : end;
            if (first != nullptr && first < limit)
                limit = first;
            const char* found = find(finder, from, limit);
            if (found != nullptr && (first == nullptr || found < first))
                first = found;
        }
        if (first != nullptr)
            return first;
        from = stretchEnd;
    }
    return nullptr;
}

} // namespace qen
