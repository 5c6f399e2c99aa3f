/*
 * Watches the events of the whole application and decides which of them the widgets get to see.
 * The activation of a program window records its number in the registry; input to a registered
 * window is tested in turn for bringing back a minimised window, for a disabled window, for
 * mnemonics and for dialog keys. Returning true ends the event there, false lets Qt deliver it.
 * Dialog keys only post messages to the registry's queue, which the program reads later.
 */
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
    case QEvent::Drop:
        return true;
    default:
        return false;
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
    if (event->type() == QEvent::WindowActivate) {
        // Qt sends WindowActivate to the child widgets as well; only the window's own counts.
        if (WindowEntry* window = registry_.windowOf(watched); window != nullptr && window->widget.get() == watched)
            registry_.keyboardWindow = window->number;
        return false;
    }
    if (!isInput(event->type()))
        return false;
    WindowEntry* window = registry_.windowOf(watched);
    if (window == nullptr)
        return false;
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // Comes before the enabled test, so a press on a disabled window also brings a minimised one
    // back.
    if (press && restoreMinimized(*window)) {
        event->accept();
        return true;
    }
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
    case Qt::Key_Enter:
        // Enter is taken from every control, a multi-line edit included; with no push button in
        // the window the id is 0.
        registry_.postCommand(window.number, window.enterCommandId(), BN_CLICKED);
        return true;
    case Qt::Key_Escape:
        registry_.postCommand(window.number, IDCANCEL, BN_CLICKED);
        return true;
    case Qt::Key_F4:
        // Exactly Alt: F4 alone or with Shift added goes on to the control.
        if (key->modifiers() != Qt::AltModifier)
            return false;
        registry_.post({window.number, WM_CLOSE});
        return true;
    default:
        return false;
    }
}

} // namespace qen
