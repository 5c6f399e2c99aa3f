#pragma once
// The entries of one list box: each keeps the exact bytes it was added with
// (up to a first NUL) and is shown as a name (displayName). A sorted list holds
// its entries in lessByUpperAnsi order, equal ones in insertion order.
//
// A sorted list keeps its rows as arrival numbers in row order. Adding one
// entry costs a binary search and a move of the rows after it, four bytes
// each, as a list box's own insert does; a batch is sorted by itself and
// merged in one pass, so a list filled in batches that double it costs
// n log n in all. Finding a row costs nothing. A batch handed over is kept
// as it came: its entries are not copied.

#include "platform/text_batch.h"

#include <QAbstractListModel>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qen {

class ListBoxModel : public QAbstractListModel {
public:
    explicit ListBoxModel(bool sorted, QObject* parent = nullptr);

    // The views ask for an index of every row whenever they lay the list out:
    // this one asks rowCount and columnCount nothing.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void reset();
    int add(std::string_view entry); // the row it was placed at
    void addAll(TextBatch entries);
    // Entries queued become rows at showQueued(), all at once: a list that
    // fills while it is shown takes each batch as it comes, and is laid out
    // anew only when they are shown. add() shows them first.
    void queue(TextBatch entries);
    void showQueued();
    int queuedCount() const { return static_cast<int>(queued_.size()); }
    int count() const { return static_cast<int>(sortedRows_.size() + appendedRows_.size()); }
    std::optional<std::string_view> entry(int row) const;

private:
    // Orders arrival indices by their entries, then by arrival.
    // Bytes every entry starts with are passed over: a walk's hits share
    // their start directory.
    struct ByEntry {
        const std::vector<std::string_view>* arrived = nullptr;
        std::size_t shared = 0;
        bool operator()(std::uint32_t a, std::uint32_t b) const;
    };
    ByEntry order() const { return {&arrived_, sharedPrefix_}; }

    std::uint32_t arrive(std::string_view held); // held in batches_
    std::uint32_t arrivalAt(int row) const;
    void letGoOfDiscarded();
    void sortAppendedRows(bool inOrder);

    bool sorted_;
    std::deque<TextBatch> batches_;           // the entries' bytes; never moved
    std::vector<std::string_view> arrived_;   // in the order they were added
    std::size_t sharedPrefix_ = 0;            // bytes all of them start with
    std::vector<std::uint32_t> sortedRows_;   // a sorted list's rows
    std::vector<std::uint32_t> appendedRows_; // an unsorted list's rows; a sorted list's only inside showQueued
    std::vector<std::uint32_t> queued_;       // arrivals that are no rows yet
    bool queuedInOrder_ = true;               // each queued entry is not less than the one before it
    // What a reset emptied, let go of once entries come again: a search
    // empties its list before it starts and fills it while it runs.
    std::deque<TextBatch> discardedBatches_;
    std::vector<std::string_view> discardedArrivals_;
};

} // namespace qen
