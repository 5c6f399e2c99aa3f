#pragma once
// A vertical scroll bar control whose thumb the program alone moves: a press
// on an arrow or in the trough reports one scroll code however long it is
// held and however quickly the next one follows, the wheel reports a line
// code per line it turns, a thumb drag shows the thumb following the mouse and reports one
// SB_THUMBPOSITION with the release position, after which the thumb goes back
// to where the program last set it.

#include "platform/wheel_steps.h"

#include <QScrollBar>

#include <cstdint>
#include <functional>

namespace qen {

class ScrollBarWidget : public QScrollBar {
public:
    using Notify = std::function<void(std::uint16_t scrollCode, int position)>;

    explicit ScrollBarWidget(QWidget* parent);

    void setNotify(Notify notify) { notify_ = std::move(notify); }
    void setPosition(int position); // clamped to the range

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void thumbReleased();
    void notify(std::uint16_t scrollCode, int position) const;

    Notify notify_;
    bool dragging_ = false;
    WheelSteps wheel_;
};

} // namespace qen
