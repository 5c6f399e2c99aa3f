#pragma once
// Where the viewer's text field lies, in pixels of its client area (the
// screen's size): its top edge below the row of buttons, and how much less
// high than the client area it is. The page size is reckoned from the same
// two numbers, so the window and the page model share them.

namespace qen {

constexpr int viewerTextTop = 34;
constexpr int viewerTextHeightShortfall = 60;
// The part of the client height that holds no line of a page.
constexpr int viewerPageReserve = viewerTextTop + viewerTextHeightShortfall;

} // namespace qen
