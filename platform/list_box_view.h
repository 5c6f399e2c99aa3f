#pragma once
// A list box control: one selected entry at most, a single click selects and
// notifies LBN_SELCHANGE, a double-click notifies LBN_DBLCLK. With a
// horizontal scroll bar the scrollable width is the extent last set; the bar
// shows only while that extent is wider than the list, and moves by pixels.
// With integral height it shows whole rows only: the part of a row that would
// be cut at the bottom stays empty and takes no click. Every scroll paints
// the rows anew, so each row is whole and painted at every position.

#include "platform/list_box_model.h"

#include <QListView>

#include <cstdint>
#include <functional>

namespace qen {

struct ListBoxStyle {
    bool sorted = false;
    bool verticalBar = false;
    bool horizontalBar = false;
    bool integralHeight = true;
};

class ListBoxView : public QListView {
public:
    using Notify = std::function<void(std::uint16_t notifyCode)>;

    ListBoxView(const ListBoxStyle& style, QWidget* parent);

    void setNotify(Notify notify) { notify_ = std::move(notify); }
    ListBoxModel& entries() { return model_; }
    const ListBoxModel& entries() const { return model_; }

    int currentSelection() const;
    void setCurrentSelection(int row);
    void setHorizontalExtent(int pixels);
    int horizontalExtent() const { return extent_; }
    int rowWidth() const;
    bool showsWhole(const QRect& row) const; // a row's rectangle in the viewport
    QModelIndex indexAt(const QPoint& point) const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void doItemsLayout() override;

private:
    void notify(std::uint16_t code) const;
    void fitHorizontalRange();

    ListBoxModel model_;
    bool horizontalBar_;
    bool integralHeight_;
    int extent_ = 0;
    Notify notify_;
};

} // namespace qen
