/*
 * Reads the state of windows and controls from the registry behind a WindowSystem, partly from the
 * entry's own fields and partly from its Qt widget. Two helpers do most of the lookups, and the
 * callers turn a null result into an empty value. Nothing is cached, so an answer holds only for
 * the moment of the call. The clipboard is read from Qt without the registry.
 */
#include "platform/window_inspection.h"

#include "platform/display_text.h"
#include "platform/window_registry.h"
#include "system/ansi_text.h"

#include <QClipboard>
#include <QGuiApplication>

namespace qen {

namespace {

const WindowEntry* windowEntry(const WindowSystem& windows, int window)
{
    return registryOf(windows).window(window);
}

const ControlEntry* controlEntry(const WindowSystem& windows, int window, int id)
{
    return registryOf(windows).control(window, id);
}

} // namespace

bool windowExists(const WindowSystem& windows, int window)
{
    return windowEntry(windows, window) != nullptr;
}

bool isWindowVisible(const WindowSystem& windows, int window)
{
    // To Qt a minimised window still counts as visible.
    const WindowEntry* entry = windowEntry(windows, window);
    return entry != nullptr && entry->widget->isVisible();
}

bool isWindowEnabled(const WindowSystem& windows, int window)
{
    const WindowEntry* entry = windowEntry(windows, window);
    return entry != nullptr && entry->enabled;
}

std::string windowTitle(const WindowSystem& windows, int window)
{
    const WindowEntry* entry = windowEntry(windows, window);
    return entry != nullptr ? entry->title : std::string();
}

Rect clientRect(const WindowSystem& windows, int window)
{
    const WindowEntry* entry = windowEntry(windows, window);
    // The origin is always 0, 0, because the rectangle is in the window's own coordinates;
    // windowRect gives the place on the screen.
    return entry != nullptr ? Rect{0, 0, entry->widget->width(), entry->widget->height()} : Rect{};
}

Rect windowRect(const WindowSystem& windows, int window)
{
    const WindowEntry* entry = windowEntry(windows, window);
    if (entry == nullptr)
        return {};
    const QRect frame = entry->widget->frameGeometry();
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

bool controlExists(const WindowSystem& windows, int window, int id)
{
    return controlEntry(windows, window, id) != nullptr;
}

Rect controlRect(const WindowSystem& windows, int window, int id)
{
    const ControlEntry* control = controlEntry(windows, window, id);
    if (control == nullptr)
        return {};
    // A widget's geometry is relative to its parent widget, not to the screen.
    const QRect place = control->widget()->geometry();
    return {place.x(), place.y(), place.width(), place.height()};
}

bool isControlEnabled(const WindowSystem& windows, int window, int id)
{
    const ControlEntry* control = controlEntry(windows, window, id);
    // Qt also reports a control as disabled while a parent widget is disabled.
    return control != nullptr && control->widget()->isEnabled();
}

bool isControlShown(const WindowSystem& windows, int window, int id)
{
    const ControlEntry* control = controlEntry(windows, window, id);
    // isHidden asks about the control itself: one that was not hidden counts as shown even while
    // its window is not visible, where isVisible would say no.
    return control != nullptr && !control->widget()->isHidden();
}

int listHorizontalExtent(const WindowSystem& windows, int window, int id)
{
    // controlAs is also null when the id belongs to a control of another class, so that reads as 0
    // too.
    const auto* list = registryOf(windows).controlAs<ListBoxControl>(window, id);
    return list != nullptr ? list->horizontalExtent() : 0;
}

std::pair<int, int> scrollRange(const WindowSystem& windows, int window, int id)
{
    const auto* bar = registryOf(windows).controlAs<ScrollBarControl>(window, id);
    return bar != nullptr ? bar->range() : std::pair{0, 0};
}

std::pair<int, int> selection(const WindowSystem& windows, int window, int id)
{
    const ControlEntry* control = controlEntry(windows, window, id);
    if (control == nullptr)
        return {0, 0};
    return control->common().selection();
}

std::string clipboardText()
{
    return toWindows1252(QGuiApplication::clipboard()->text());
}

QWidget* widgetOf(const WindowSystem& windows, int window, int id)
{
    // Id 0 is taken before the control lookup, so a control with id 0 cannot be reached here.
    if (id == 0) {
        const WindowEntry* entry = windowEntry(windows, window);
        return entry != nullptr ? entry->widget.get() : nullptr;
    }
    const ControlEntry* control = controlEntry(windows, window, id);
    return control != nullptr ? control->widget() : nullptr;
}

} // namespace qen
