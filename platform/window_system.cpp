#include "platform/window_system.h"

#include <QWidget>

namespace qen {

// Placeholder while the Qt-backed implementation is written.
struct WindowSystem::State {};

WindowSystem::WindowSystem() : state_(std::make_unique<State>()) {}
WindowSystem::~WindowSystem() = default;

bool WindowSystem::createWindow(int, const WindowSpec&) { return false; }
void WindowSystem::destroyWindow(int) {}
bool WindowSystem::windowExists(int) const { return false; }
void WindowSystem::showWindow(int) {}
bool WindowSystem::isWindowVisible(int) const { return false; }
void WindowSystem::setWindowTitle(int, const std::string&) {}
std::string WindowSystem::windowTitle(int) const { return {}; }
Rect WindowSystem::clientRect(int) const { return {}; }
void WindowSystem::enableWindow(int, bool) {}
bool WindowSystem::isWindowEnabled(int) const { return false; }
void WindowSystem::setBackground(int, unsigned) {}
int WindowSystem::frameWidth() const { return 4; }
int WindowSystem::frameHeight() const { return 4; }
int WindowSystem::captionHeight() const { return 20; }
int WindowSystem::borderHeight() const { return 1; }
Size WindowSystem::screenSize() const { return {1024, 768}; }
bool WindowSystem::createControl(int, const ControlSpec&) { return false; }
bool WindowSystem::controlExists(int, int) const { return false; }
std::vector<int> WindowSystem::childIds(int) const { return {}; }
std::uint32_t WindowSystem::controlStyle(int, int) const { return 0; }
Rect WindowSystem::controlRect(int, int) const { return {}; }
void WindowSystem::setText(int, int, const std::string&) {}
std::string WindowSystem::text(int, int) const { return {}; }
void WindowSystem::enableControl(int, int, bool) {}
bool WindowSystem::isControlEnabled(int, int) const { return false; }
void WindowSystem::showControl(int, int, bool) {}
bool WindowSystem::isControlShown(int, int) const { return false; }
void WindowSystem::setFocus(int, int) {}
std::optional<ControlRef> WindowSystem::focusedControl() const { return std::nullopt; }
void WindowSystem::setFont(int, int, FontId) {}
int WindowSystem::checkState(int, int) const { return 0; }
void WindowSystem::setCheck(int, int, int) {}
void WindowSystem::listReset(int, int) {}
int WindowSystem::listAdd(int, int, const std::string&) { return -1; }
void WindowSystem::listAddAll(int, int, const std::vector<std::string>&) {}
int WindowSystem::listCount(int, int) const { return -1; }
std::optional<std::string> WindowSystem::listText(int, int, int) const { return std::nullopt; }
int WindowSystem::listCurrentSelection(int, int) const { return -1; }
void WindowSystem::listSetCurrentSelection(int, int, int) {}
void WindowSystem::listSetHorizontalExtent(int, int, int) {}
int WindowSystem::listHorizontalExtent(int, int) const { return 0; }
void WindowSystem::setScrollRange(int, int, int, int) {}
void WindowSystem::setScrollPos(int, int, int) {}
int WindowSystem::scrollPos(int, int) const { return 0; }
std::pair<int, int> WindowSystem::scrollRange(int, int) const { return {0, 0}; }
void WindowSystem::setReadOnly(int, int, bool) {}
void WindowSystem::setSelection(int, int, int, int) {}
std::pair<int, int> WindowSystem::selection(int, int) const { return {0, 0}; }
void WindowSystem::copySelection(int, int) {}
void WindowSystem::clearClipboard() {}
std::string WindowSystem::clipboardText() const { return {}; }
FontId WindowSystem::createFont(const LogFont&) { return 0; }
void WindowSystem::deleteFont(FontId) {}
FontId WindowSystem::systemFont() const { return 0; }
TextMetrics WindowSystem::textMetrics(FontId) const { return {}; }
Size WindowSystem::textExtent(FontId, const std::string&) const { return {}; }
int WindowSystem::messageBox(const std::string&, const std::optional<std::string>&, unsigned) { return IDOK_ANSWER; }
Message WindowSystem::getMessage() { return {}; }
std::optional<Message> WindowSystem::peekMessage() { return std::nullopt; }
bool WindowSystem::hasPendingMessage() const { return false; }
QWidget* WindowSystem::widgetForTesting(int, int) const { return nullptr; }

} // namespace qen
