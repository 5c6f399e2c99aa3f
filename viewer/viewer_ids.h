#pragma once
// The viewer window's number in the program's table of windows and the ids
// of its controls.

namespace qen {

constexpr int VIEWER_WINDOW = 3;

constexpr int IDC_VIEW_TEXT = 200;
constexpr int IDC_VIEW_SCROLLBAR = 201;
constexpr int IDC_FIND_NEXT = 204;
constexpr int IDC_COPY = 210;
constexpr int IDC_CLOSE_VIEWER = 220;

} // namespace qen
