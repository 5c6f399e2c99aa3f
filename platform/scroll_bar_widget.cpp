#include "platform/scroll_bar_widget.h"

#include "platform/window_messages.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <cstdlib>

namespace qen {

ScrollBarWidget::ScrollBarWidget(QWidget* parent) : QScrollBar(Qt::Vertical, parent)
{
    setFocusPolicy(Qt::NoFocus);
    // The value changes on release only, and then only through the program.
    setTracking(false);
    // A thumb of the least size, whatever the range: its place shows the
    // top line, not how much of the listing a page holds.
    setPageStep(0);
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { thumbReleased(); });
}

void ScrollBarWidget::setPosition(int position)
{
    setValue(position);
    setSliderPosition(value());
}

// Arrows and trough are answered here, without the slider's own repeat
// timer; only the thumb is left to the slider.
void ScrollBarWidget::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    QStyleOptionSlider option;
    initStyleOption(&option);
    const auto part = style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, event->position().toPoint(), this);
    switch (part) {
    case QStyle::SC_ScrollBarSubLine: notify(SB_LINEUP, value()); break;
    case QStyle::SC_ScrollBarAddLine: notify(SB_LINEDOWN, value()); break;
    case QStyle::SC_ScrollBarSubPage: notify(SB_PAGEUP, value()); break;
    case QStyle::SC_ScrollBarAddPage: notify(SB_PAGEDOWN, value()); break;
    case QStyle::SC_ScrollBarSlider:
        dragging_ = true;
        QScrollBar::mousePressEvent(event);
        break;
    default: break;
    }
}

// The second press of a double-click comes as this event instead of a
// press; it is a press of its own.
void ScrollBarWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void ScrollBarWidget::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (dragging_)
        QScrollBar::mouseMoveEvent(event);
}

void ScrollBarWidget::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (dragging_)
        QScrollBar::mouseReleaseEvent(event);
    dragging_ = false;
}

void ScrollBarWidget::wheelEvent(QWheelEvent* event)
{
    event->accept();
    const int lines = wheel_.linesFor(event->angleDelta().y());
    for (int i = 0; i < std::abs(lines); ++i)
        notify(lines > 0 ? SB_LINEUP : SB_LINEDOWN, value());
}

void ScrollBarWidget::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}

void ScrollBarWidget::thumbReleased()
{
    const int released = sliderPosition();
    setSliderPosition(value());
    notify(SB_THUMBPOSITION, released);
}

void ScrollBarWidget::notify(std::uint16_t scrollCode, int position) const
{
    if (notify_)
        notify_(scrollCode, position);
}

} // namespace qen
