/*
 * Passes range and position on to the widget, which holds both; no copy is kept here.
 */
#include "platform/scroll_bar_control.h"

#include "platform/scroll_bar_widget.h"

#include <algorithm>

namespace qen {

ScrollBarControl::ScrollBarControl(ScrollBarWidget& bar, std::string text)
    : ControlBase(bar, std::move(text)), bar_(&bar)
{
}

void ScrollBarControl::setRange(int minimum, int maximum)
{
    // Ends given as 10 and 0 set the range 0 to 10.
    bar_->setRange(std::min(minimum, maximum), std::max(minimum, maximum));
}

std::pair<int, int> ScrollBarControl::range() const
{
    return {bar_->minimum(), bar_->maximum()};
}

void ScrollBarControl::setPosition(int position)
{
    bar_->setPosition(position);
}

int ScrollBarControl::position() const
{
    return bar_->value();
}

} // namespace qen
