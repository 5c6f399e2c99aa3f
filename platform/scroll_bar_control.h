#pragma once
// A scroll bar control (scroll_bar_widget.h): its range in either order, its
// thumb where the program last set it.

#include "platform/control.h"

namespace qen {

class ScrollBarWidget;

class ScrollBarControl : public ControlBase {
public:
    explicit ScrollBarControl(ScrollBarWidget& bar, std::string text);

    void setRange(int minimum, int maximum);
    std::pair<int, int> range() const;
    void setPosition(int position);
    int position() const;

private:
    ScrollBarWidget* bar_;
};

} // namespace qen
