#pragma once
// Texts one after the other in one block of bytes: thousands of short texts
// (a search's hits, a list's entries) cost a few allocations, not one each,
// and are let go at once.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qen {

class TextBatch {
public:
    void append(std::string_view text)
    {
        bytes_.append(text);
        ends_.push_back(bytes_.size());
    }

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }

    std::string_view operator[](std::size_t index) const
    {
        const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
        return std::string_view(bytes_).substr(begin, ends_[index] - begin);
    }

private:
    std::string bytes_;
    std::vector<std::size_t> ends_; // where each text ends in bytes_
};

} // namespace qen
