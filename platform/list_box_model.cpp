#include "platform/list_box_model.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/display_text.h"
#include "system/ansi_text.h"
#include "system/result_order.h"

namespace qen {

bool ListBoxModel::ByEntry::operator()(std::uint32_t a, std::uint32_t b) const
{
    return precedesInResultOrder((*arrived)[a].substr(shared), a, (*arrived)[b].substr(shared), b);
}

ListBoxModel::ListBoxModel(bool sorted, QObject* parent) : QAbstractListModel(parent), sorted_(sorted) {}

QModelIndex ListBoxModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || row >= count() || column != 0 || parent.isValid())
        return {};
    return createIndex(row, column);
}

int ListBoxModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const
{
    const std::optional<std::string_view> text = entry(index.row());
    if (!text || role != Qt::DisplayRole)
        return {};
    return displayName(*text);
}

std::uint32_t ListBoxModel::arrivalAt(int row) const
{
    const auto sortedCount = static_cast<int>(sortedRows_.size());
    if (row < sortedCount)
        return sortedRows_[static_cast<std::size_t>(row)];
    return appendedRows_[static_cast<std::size_t>(row - sortedCount)];
}

std::optional<std::string_view> ListBoxModel::entry(int row) const
{
    if (row < 0 || row >= count())
        return std::nullopt;
    return arrived_[arrivalAt(row)];
}

void ListBoxModel::reset()
{
    beginResetModel();
    sortedRows_.clear();
    appendedRows_.clear();
    queued_.clear();
    queuedInOrder_ = true;
    discardedArrivals_ = std::exchange(arrived_, {});
    discardedBatches_ = std::exchange(batches_, {});
    endResetModel();
}

void ListBoxModel::letGoOfDiscarded()
{
    discardedArrivals_ = {};
    discardedBatches_ = {};
}

std::uint32_t ListBoxModel::arrive(std::string_view held)
{
    const std::string_view entry = held.substr(0, held.find('\0')); // up to a first NUL
    if (arrived_.empty())
        sharedPrefix_ = entry.size();
    else
        sharedPrefix_ = commonPrefixLength(entry.substr(0, sharedPrefix_), arrived_[0]);
    arrived_.push_back(entry);
    return static_cast<std::uint32_t>(arrived_.size() - 1);
}

// A new entry comes after every entry it is not less than, since it arrived
// last: its rank among the rows is where it goes.
int ListBoxModel::add(std::string_view entry)
{
    showQueued();
    letGoOfDiscarded();
    TextBatch one;
    one.append(entry);
    batches_.push_back(std::move(one));
    const std::uint32_t arrival = arrive(batches_.back()[0]);
    if (!sorted_) {
        const int row = count();
        beginInsertRows({}, row, row);
        appendedRows_.push_back(arrival);
        endInsertRows();
        return row;
    }
    const auto place = std::upper_bound(sortedRows_.begin(), sortedRows_.end(), arrival, order());
    const auto row = static_cast<int>(place - sortedRows_.begin());
    beginInsertRows({}, row, row);
    sortedRows_.insert(place, arrival);
    endInsertRows();
    return row;
}

void ListBoxModel::addAll(TextBatch entries)
{
    queue(std::move(entries));
    showQueued();
}

// A sorted list notes whether the entries come in its order, so that
// showing them needs no comparison but one.
void ListBoxModel::queue(TextBatch entries)
{
    if (entries.empty())
        return;
    letGoOfDiscarded();
    batches_.push_back(std::move(entries));
    const TextBatch& held = batches_.back();
    for (std::size_t i = 0; i < held.size(); ++i) {
        const std::uint32_t arrival = arrive(held[i]);
        if (sorted_ && queuedInOrder_ && !queued_.empty() && order()(arrival, queued_.back()))
            queuedInOrder_ = false;
        queued_.push_back(arrival);
    }
}

// The same order as adding one by one: the new entries are appended, then
// put in their sorted places in one reordering. Selection and current row
// follow their entries through it.
void ListBoxModel::showQueued()
{
    if (queued_.empty())
        return;
    const bool inOrder = std::exchange(queuedInOrder_, true);
    beginInsertRows({}, count(), count() + static_cast<int>(queued_.size()) - 1);
    appendedRows_.insert(appendedRows_.end(), queued_.begin(), queued_.end());
    queued_.clear();
    endInsertRows();
    if (sorted_)
        sortAppendedRows(inOrder);
}

void ListBoxModel::sortAppendedRows(bool inOrder)
{
    const ByEntry order = this->order();
    // Hits come from the search in this order: when the batch is in order
    // and goes after every row, its rows are where they belong already.
    if (inOrder && (sortedRows_.empty() || !order(appendedRows_.front(), sortedRows_.back()))) {
        sortedRows_.insert(sortedRows_.end(), appendedRows_.begin(), appendedRows_.end());
        appendedRows_.clear();
        return;
    }
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<std::uint32_t> heldArrivals;
    for (const QModelIndex& held : before)
        heldArrivals.push_back(arrivalAt(held.row()));

    std::sort(appendedRows_.begin(), appendedRows_.end(), order);
    std::vector<std::uint32_t> merged;
    merged.reserve(sortedRows_.size() + appendedRows_.size());
    std::merge(sortedRows_.begin(), sortedRows_.end(), appendedRows_.begin(), appendedRows_.end(),
               std::back_inserter(merged), order);
    sortedRows_.swap(merged);
    appendedRows_.clear();

    QModelIndexList after;
    for (std::uint32_t held : heldArrivals) {
        const auto place = std::lower_bound(sortedRows_.begin(), sortedRows_.end(), held, order);
        after.push_back(index(static_cast<int>(place - sortedRows_.begin())));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

} // namespace qen
