#pragma once
// The hits of one run, kept compact so that a run with many hits stays small.

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace qen {

// Holds every hit added, in the order added, as one block of bytes, and
// beside it the upperAnsi form of each, by which the result list sorts.
// Every hit starts with sharedStart (the walk's start directory, say), which
// is kept once: equal starts leave the order to the rest of each hit.
class HitList {
public:
    explicit HitList(std::string sharedStart = {}) : sharedStart_(std::move(sharedStart)) {}

    // hit starts with sharedStart.
    void add(std::string_view hit);
    std::size_t size() const { return ends_.size(); }
    const std::string& sharedStart() const { return sharedStart_; }

    // One hit a line, in the result list's order: upperAnsi forms compared
    // byte by byte (lessByUpperAnsi), equal ones in the order added.
    void writeSorted(std::ostream& out) const;
    // The same order, each hit whole with its index in the order added; the
    // view lasts for the call.
    void forEachSorted(const std::function<void(std::string_view hit, std::size_t index)>& visit) const;

private:
    std::string_view form(const std::string& bytes, std::size_t index) const;

    std::string sharedStart_;
    std::string hits_;       // each hit without sharedStart
    std::string upperForms_; // upperAnsi of each part in hits_
    std::vector<std::size_t> ends_;
};

} // namespace qen
