#pragma once
// The entries of one list box: each keeps the exact bytes it was added with
// (up to a first NUL) and is shown by the display rule. A sorted list holds
// its entries in lessByUpperAnsi order, equal ones in insertion order.

#include <QAbstractListModel>

#include <cstdint>
#include <string>
#include <vector>

namespace qen {

class ListBoxModel : public QAbstractListModel {
public:
    explicit ListBoxModel(bool sorted, QObject* parent = nullptr) : QAbstractListModel(parent), sorted_(sorted) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void reset();
    int add(std::string entry); // the row it was placed at
    void addAll(const std::vector<std::string>& entries);
    int count() const { return static_cast<int>(order_.size()); }
    const std::string* entry(int row) const;

private:
    int placeFor(const std::string& entry) const;
    void mergeNewEntries(std::size_t firstNew);

    bool sorted_;
    std::vector<std::string> arrived_;  // in the order they were added
    std::vector<std::uint32_t> order_;  // rows: indices into arrived_
};

} // namespace qen
