#include "cli/hit_list.h"

#include "platform/ansi_text.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace qen {

void HitList::add(std::string_view hit)
{
    const std::string_view rest = hit.substr(sharedStart_.size());
    hits_.append(rest);
    for (const char byte : rest)
        upperForms_.push_back(upperAnsiByte(byte));
    ends_.push_back(hits_.size());
}

std::string_view HitList::form(const std::string& bytes, std::size_t index) const
{
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(bytes).substr(begin, ends_[index] - begin);
}

void HitList::writeSorted(std::ostream& out) const
{
    forEachSorted([&](std::string_view hit, std::size_t) { out << hit << '\n'; });
}

void HitList::forEachSorted(const std::function<void(std::string_view hit, std::size_t index)>& visit) const
{
    std::vector<std::uint32_t> order(ends_.size());
    std::iota(order.begin(), order.end(), 0);
    // string_view compares bytes as unsigned values, a prefix first: the
    // order of lessByUpperAnsi on forms that are already upper-cased.
    std::stable_sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
        return form(upperForms_, a) < form(upperForms_, b);
    });
    std::string hit = sharedStart_;
    for (const std::uint32_t index : order) {
        hit.resize(sharedStart_.size());
        hit.append(form(hits_, index));
        visit(hit, index);
    }
}

} // namespace qen
