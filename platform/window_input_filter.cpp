#include "platform/window_input_filter.h"

#include "platform/window_messages.h"
#include "platform/window_registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QShortcutEvent>

namespace qen {

namespace {

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return true;
    default: return false;
    }
}

} // namespace

WindowInputFilter::WindowInputFilter(WindowRegistry& registry) : registry_(registry)
{
    // The QApplication must exist by now and still exist in the destructor, as both call on its
    // instance.
    QApplication::instance()->installEventFilter(this);
}

WindowInputFilter::~WindowInputFilter()
{
    QApplication::instance()->removeEventFilter(this);
}

bool WindowInputFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        if (WindowEntry* window = registry_.windowOf(watched); window != nullptr && window->widget.get() == watched) {
            minimizeWindowsBelow(*window);
            // Restored from the task bar, it may be activated before it is
            // shown as restored.
            if (!window->widget->isMinimized())
                bringBackWindowsAbove(*window);
        }
        return false;
    }
    if (event->type() == QEvent::WindowActivate) {
        if (WindowEntry* window = registry_.windowOf(watched); window != nullptr && window->widget.get() == watched) {
            registry_.keyboardWindow = window->number;
            bringBackWindowsAbove(*window);
        }
        return false;
    }
    if (!isInput(event->type()))
        return false;
    WindowEntry* window = registry_.windowOf(watched);
    if (window == nullptr)
        return false;
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (press && restoreMinimized(*window)) {
        event->accept();
        return true;
    }
    if (!window->enabled && window->takesCancel)
        return dropAllButCancel(*window, watched, event);
    if (!window->enabled) {
        // An accepted override keeps the shortcuts (mnemonics) from firing.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::Shortcut)
        return pressByMnemonic(watched, event);
    return event->type() == QEvent::KeyPress && handleDialogKey(*window, event);
}

// The press that brings the window back does nothing else.
bool WindowInputFilter::restoreMinimized(const WindowEntry& pressed)
{
    bool restored = false;
    for (const auto& other : registry_.windows()) {
        ProgramWindow& widget = *other->widget;
        if (other.get() == &pressed || widget.hasMinimizeBox() || !widget.isVisible() || !widget.isMinimized())
            continue;
        widget.showNormal();
        widget.raise();
        widget.activateWindow();
        // Set at once, since the activation arrives later; with several restored, the newest one
        // ends up here.
        registry_.keyboardWindow = other->number;
        restored = true;
    }
    return restored;
}

// A window offers no minimise while the program waits on it alone (the
// viewer over the main window): when the window below is activated, by its
// title bar, the task bar or Alt+Tab, the one above comes back and takes the
// keyboard, so that the window below never looks usable while its input is
// lost.
void WindowInputFilter::bringBackWindowsAbove(const WindowEntry& activated)
{
    // A desktop may hand the keyboard to a window it has just minimised.
    if (!activated.widget->hasMinimizeBox() || activated.widget->isMinimized())
        return;
    for (const auto& other : registry_.windows()) {
        ProgramWindow& widget = *other->widget;
        if (other.get() == &activated || widget.hasMinimizeBox() || !widget.isVisible())
            continue;
        if (widget.isMinimized())
            widget.showNormal();
        widget.raise();
        widget.activateWindow();
        registry_.keyboardWindow = other->number;
    }
}

// A window without minimise box that the desktop minimises all the same
// takes the windows below it along, so that the desktop hands the keyboard
// to another program rather than to a window whose input is lost.
void WindowInputFilter::minimizeWindowsBelow(const WindowEntry& changed)
{
    if (changed.widget->hasMinimizeBox() || !changed.widget->isMinimized())
        return;
    for (const auto& other : registry_.windows())
        if (other.get() != &changed && other->widget->hasMinimizeBox() && other->widget->isVisible() &&
            !other->widget->isMinimized())
            other->widget->showMinimized();
}

// Esc stops what the window is busy with, Alt+F4 and the close box ask to
// close it, and its IDCANCEL button takes the mouse, its keys and its
// mnemonic; all other input is dropped.
bool WindowInputFilter::dropAllButCancel(WindowEntry& window, QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            Message escape;
            escape.window = window.number;
            escape.message = WM_KEYDOWN;
            escape.key = VK_ESCAPE;
            registry_.post(escape);
            event->accept();
            return true;
        }
        if (key->key() == Qt::Key_F4 && key->modifiers() == Qt::AltModifier) {
            registry_.post({window.number, WM_CLOSE});
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // Left unaccepted, so that a mnemonic is looked up; only the cancel
        // button's is taken.
        event->ignore();
        return true;
    }
    const ControlEntry* cancel = window.control(IDCANCEL);
    if (cancel != nullptr && watched == cancel->widget())
        return event->type() == QEvent::Shortcut && pressByMnemonic(watched, event);
    event->accept();
    return true;
}

bool WindowInputFilter::pressByMnemonic(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QAbstractButton*>(watched);
    // Two controls with the same letter: Qt moves the focus between them.
    if (button == nullptr || static_cast<QShortcutEvent*>(event)->isAmbiguous())
        return false;
    // A checkable button takes the focus as if clicked, if clicks may give it; any other button is
    // pressed without moving the focus.
    if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus) != 0)
        button->setFocus(Qt::ShortcutFocusReason);
    button->click();
    return true;
}

bool WindowInputFilter::handleDialogKey(WindowEntry& window, QEvent* event)
{
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: registry_.postCommand(window.number, window.enterCommandId(), BN_CLICKED); return true;
    case Qt::Key_Escape: registry_.postCommand(window.number, IDCANCEL, BN_CLICKED); return true;
    case Qt::Key_F4:
        if (key->modifiers() != Qt::AltModifier)
            return false;
        registry_.post({window.number, WM_CLOSE});
        return true;
    default: return false;
    }
}

} // namespace qen
