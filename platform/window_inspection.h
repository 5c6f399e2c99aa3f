#pragma once
// What the window system shows, read back for tests and for the benchmark
// that drives the main window: the program itself never asks for it. Calls on
// a window or control that does not exist read as empty / 0 / false.

#include "platform/window_system.h"

#include <string>
#include <utility>

class QWidget;

namespace qen {

bool windowExists(const WindowSystem& windows, int window);
bool isWindowVisible(const WindowSystem& windows, int window);
bool isWindowEnabled(const WindowSystem& windows, int window);
std::string windowTitle(const WindowSystem& windows, int window); // bytes last set
Rect clientRect(const WindowSystem& windows, int window);
Rect windowRect(const WindowSystem& windows, int window); // the frame's, in screen pixels

bool controlExists(const WindowSystem& windows, int window, int id);
Rect controlRect(const WindowSystem& windows, int window, int id);
bool isControlEnabled(const WindowSystem& windows, int window, int id);
bool isControlShown(const WindowSystem& windows, int window, int id);

int listHorizontalExtent(const WindowSystem& windows, int window, int id);
std::pair<int, int> scrollRange(const WindowSystem& windows, int window, int id);
// Edit fields: the selection in byte offsets of the text last set.
std::pair<int, int> selection(const WindowSystem& windows, int window, int id);

std::string clipboardText(); // Windows-1252 bytes of the clipboard text

// The widget behind (window, id), id 0 for the window itself; nullptr when
// there is none.
QWidget* widgetOf(const WindowSystem& windows, int window, int id);

} // namespace qen
