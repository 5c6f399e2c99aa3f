#pragma once
// Drives the controls of a WindowSystem the way a user would: real mouse and
// key events on the real widgets.

#include "platform/window_system.h"

#include <QPoint>
#include <QScrollBar>
#include <QStyle>
#include <Qt>

#include <optional>
#include <string>
#include <vector>

namespace qen::test {

// A control as a layout table row gives it; WS_CHILD | WS_VISIBLE are added.
ControlParams controlParams(ControlClass controlClass, int id, const std::string& text, std::uint32_t style, Rect rect);

// Creates window `number` with the controls in this order, shows it and
// waits until it is the active window.
void createShownWindow(WindowSystem& windows, int number, const std::vector<ControlParams>& controls);
// Creates and shows an empty window `number` with a minimise box, as the
// main window has one; false when the number is taken.
bool showMinimisableWindow(WindowSystem& windows, int number, const std::string& title);

// Lets Qt handle events for at least that long: when it returns, every
// timer that was due within that time has fired, however seldom a loaded
// machine let this thread run in between. For a press held that long, or
// between two looks at something outside this process.
void processEventsFor(int ms);
// Handles what is posted now and what handling it posts in turn (a layout
// asks for a paint, a zero timer fires): a fixed number of rounds, no clock.
void processPendingEvents();

// How long the waits below wait at most: only so that a missing message
// fails a test instead of hanging it, never a bet on how fast one comes.
constexpr int messageWaitLimitMs = 30000;
// The next message, waiting for it at most about `ms`.
std::optional<Message> nextMessage(WindowSystem& windows, int ms = messageWaitLimitMs);
// Processes events until a message is queued, for at most about `ms`; a
// blocking wait after it then cannot hang.
bool waitForMessage(WindowSystem& windows, int ms = messageWaitLimitMs);
// Every message that is pending now.
std::vector<Message> pendingMessages(WindowSystem& windows);

// Where a part of a scroll bar control (arrow, trough, thumb) is now.
QPoint scrollBarPartCenter(const WindowSystem& windows, int window, int id, QStyle::SubControl part);
// The same for any scroll bar, a list's own among them.
QPoint scrollBarPartCenter(const QScrollBar* bar, QStyle::SubControl part);

void clickControl(const WindowSystem& windows, int window, int id);
void clickListEntry(const WindowSystem& windows, int window, int id, int index);
void doubleClickListEntry(const WindowSystem& windows, int window, int id, int index);
// Replaces the edit field's text by typing: focus, select all, then the keys.
void typeInto(const WindowSystem& windows, int window, int id, const std::string& utf8Text);
// A key as the window's focused widget gets it (or the window itself).
void pressKey(const WindowSystem& windows, int window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The same key, press and release, queued behind whatever is queued already:
// keys queued one after another arrive back to back, with no time between
// them for the window system to act on the first.
void queueKey(const WindowSystem& windows, int window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace qen::test
