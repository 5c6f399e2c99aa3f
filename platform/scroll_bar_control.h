#pragma once
// A scroll bar control (scroll_control.h): its range in either order, its
// thumb where the program last set it.

#include "platform/control.h"

namespace qen {

class ScrollControl;

class ScrollBarControl : public ControlBase {
public:
    explicit ScrollBarControl(ScrollControl& bar, std::string text);

    void setRange(int minimum, int maximum);
    std::pair<int, int> range() const;
    void setPosition(int position);
    int position() const;

private:
    ScrollControl* bar_;
};

} // namespace qen
