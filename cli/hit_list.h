#pragma once
// The hits of one run, kept compact so that a run with many hits stays small.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qen {

// Holds every hit added, in the order added, as its directory and its name.
// Every hit starts with sharedStart (the walk's start directory, say), which
// is kept once; so is the rest of the directory of consecutive hits in the
// same directory, as a walk adds them. The upperAnsi forms by which the
// result list sorts are not kept but compared as the sort goes.
class HitList {
public:
    explicit HitList(std::string sharedStart = {}) : sharedStart_(std::move(sharedStart)) {}

    // hit starts with sharedStart.
    void add(std::string_view hit);
    std::size_t size() const { return nameEnds_.size(); }

    // Each hit whole with its index in the order added, in the result list's
    // order: upperAnsi forms compared byte by byte (lessByUpperAnsi), equal
    // ones in the order added. The view lasts for the call.
    void forEachSorted(const std::function<void(std::string_view hit, std::size_t index)>& visit) const;

private:
    std::string_view directoryOf(std::size_t index) const;
    std::string_view nameOf(std::size_t index) const;
    bool less(std::uint32_t a, std::uint32_t b) const;

    std::string sharedStart_;
    std::string directories_;                  // the directory parts, after sharedStart, each once
    std::vector<std::uint64_t> directoryEnds_; // where each ends in directories_
    std::string names_;                        // each hit's name, after its directory
    std::vector<std::uint64_t> nameEnds_;      // where each hit's name ends in names_
    std::vector<std::uint32_t> directoryIndex_; // each hit's directory
};

} // namespace qen
