#pragma once
// The viewer window's number in the program's table of windows and the ids
// of its controls.

namespace qen {

constexpr int VIEWER_WINDOW = 3;

enum : int {
    IDC_VIEW_TEXT = 200,
    IDC_VIEW_SCROLLBAR = 201,
    IDC_FIND_NEXT = 204,
    IDC_COPY = 210,
    IDC_CLOSE_VIEWER = 220,
};

} // namespace qen
