#pragma once
// A list box control: one selected entry at most, a single click selects and
// notifies LBN_SELCHANGE, a double-click notifies LBN_DBLCLK. With a
// horizontal scroll bar the scrollable width is the extent last set; the bar
// shows only while that extent is wider than the list.

#include "platform/list_box_model.h"

#include <QListView>

#include <cstdint>
#include <functional>

namespace qen {

class ListBoxView : public QListView {
public:
    using Notify = std::function<void(std::uint16_t notifyCode)>;

    ListBoxView(bool sorted, bool verticalBar, bool horizontalBar, QWidget* parent);

    void setNotify(Notify notify) { notify_ = std::move(notify); }
    ListBoxModel& entries() { return model_; }
    const ListBoxModel& entries() const { return model_; }

    int currentSelection() const;
    void setCurrentSelection(int row);
    void setHorizontalExtent(int pixels);
    int horizontalExtent() const { return extent_; }
    int rowWidth() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void updateGeometries() override;
    void doItemsLayout() override;

private:
    void notify(std::uint16_t code) const;
    void fitHorizontalRange();

    ListBoxModel model_;
    bool horizontalBar_;
    int extent_ = 0;
    Notify notify_;
};

} // namespace qen
