#include "platform/list_box_model.h"

#include "platform/ansi_text.h"

#include <algorithm>

namespace qen {

namespace {

std::string upToFirstNul(std::string entry)
{
    const auto nul = entry.find('\0');
    if (nul != std::string::npos)
        entry.resize(nul);
    return entry;
}

} // namespace

int ListBoxModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const
{
    const std::string* text = entry(index.row());
    if (text == nullptr || role != Qt::DisplayRole)
        return {};
    return displayText(*text);
}

const std::string* ListBoxModel::entry(int row) const
{
    if (row < 0 || row >= count())
        return nullptr;
    return &arrived_[order_[static_cast<std::size_t>(row)]];
}

void ListBoxModel::reset()
{
    beginResetModel();
    arrived_.clear();
    order_.clear();
    endResetModel();
}

// After every entry the new one is not less than: upper_bound.
int ListBoxModel::placeFor(const std::string& entry) const
{
    if (!sorted_)
        return count();
    const auto place = std::upper_bound(order_.begin(), order_.end(), entry,
        [this](const std::string& value, std::uint32_t index) { return lessByUpperAnsi(value, arrived_[index]); });
    return static_cast<int>(place - order_.begin());
}

int ListBoxModel::add(std::string entry)
{
    entry = upToFirstNul(std::move(entry));
    const int row = placeFor(entry);
    beginInsertRows({}, row, row);
    arrived_.push_back(std::move(entry));
    order_.insert(order_.begin() + row, static_cast<std::uint32_t>(arrived_.size() - 1));
    endInsertRows();
    return row;
}

// The same order as adding one by one: the new entries are appended, then,
// stably sorted, merged after the equal ones already there. Selection and
// current row follow their entries through the reordering.
void ListBoxModel::addAll(const std::vector<std::string>& entries)
{
    if (entries.empty())
        return;
    const std::size_t firstNew = order_.size();
    beginInsertRows({}, count(), count() + static_cast<int>(entries.size()) - 1);
    for (const std::string& entry : entries) {
        arrived_.push_back(upToFirstNul(entry));
        order_.push_back(static_cast<std::uint32_t>(arrived_.size() - 1));
    }
    endInsertRows();
    if (sorted_)
        mergeNewEntries(firstNew);
}

void ListBoxModel::mergeNewEntries(std::size_t firstNew)
{
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<std::uint32_t> heldEntries;
    for (const QModelIndex& held : before)
        heldEntries.push_back(order_[static_cast<std::size_t>(held.row())]);

    const auto less = [this](std::uint32_t a, std::uint32_t b) { return lessByUpperAnsi(arrived_[a], arrived_[b]); };
    const auto middle = order_.begin() + static_cast<std::ptrdiff_t>(firstNew);
    std::stable_sort(middle, order_.end(), less);
    std::inplace_merge(order_.begin(), middle, order_.end(), less);

    std::vector<int> rowOf(arrived_.size());
    for (std::size_t row = 0; row < order_.size(); ++row)
        rowOf[order_[row]] = static_cast<int>(row);
    QModelIndexList after;
    for (std::uint32_t held : heldEntries)
        after.push_back(index(rowOf[held]));
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

} // namespace qen
