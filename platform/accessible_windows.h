#pragma once
// What a screen reader is told of the program's windows and group boxes,
// which Qt would present as unnamed fillers: a window with a minimise box
// is a frame, one without (it stands over the other while it is open) a
// dialog, each named by its caption; a group box is a grouping named by its
// caption. Installed for as long as the window system lives.

namespace qen {

class AccessibleWindows {
public:
    AccessibleWindows();
    ~AccessibleWindows();
    AccessibleWindows(const AccessibleWindows&) = delete;
    AccessibleWindows& operator=(const AccessibleWindows&) = delete;
};

} // namespace qen
