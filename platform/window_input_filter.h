#pragma once
// Sits in front of every event of the program windows: input to a disabled
// window and its children is dropped, and the dialog keys become commands
// (Enter the default command, Esc IDCANCEL, Alt+F4 a close request) before
// any control can act on them. A mnemonic presses its button at once, not
// a moment later as an animated click would, so the keys after it find its
// work done: input is handled in the order it came. A window that offers no
// minimise but was minimised all the same, by a window manager that ignores
// the hints, takes the program's other windows along, and comes back at the
// next press on another program window and whenever one is activated. A busy window may still
// take its way out (WindowEntry::takesCancel).

#include <QObject>

namespace qen {

class WindowRegistry;
struct WindowEntry;

class WindowInputFilter : public QObject {
public:
    explicit WindowInputFilter(WindowRegistry& registry);
    ~WindowInputFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleDialogKey(WindowEntry& window, QEvent* event);
    static bool pressByMnemonic(QObject* watched, QEvent* event);
    bool restoreMinimized(const WindowEntry& pressed);
    void bringBackWindowsAbove(const WindowEntry& activated);
    void minimizeWindowsBelow(const WindowEntry& changed);
    bool dropAllButCancel(WindowEntry& window, QObject* watched, QEvent* event);

    WindowRegistry& registry_;
};

} // namespace qen
