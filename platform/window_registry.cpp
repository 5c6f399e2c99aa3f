/*
 * Keeps the program windows and their controls, finds them by number, id or Qt object, and lets
 * messages into the queue. Posting goes through one gate: postCommand and postScroll fill a
 * Message, post looks up its window, and WindowEntry::takes decides whether it is queued. Removal
 * takes an entry out of the list before its widgets are destroyed, so lookups made meanwhile no
 * longer find it.
 */
#include "platform/window_registry.h"

#include <QWidget>

#include <algorithm>

namespace qen {

QWidget* ControlEntry::widget() const
{
    return &common().widget();
}

ControlBase& ControlEntry::common()
{
    // The return type is spelled out because std::visit needs the same type from each alternative;
    // the reference to the base also avoids a copy.
    return std::visit([](auto& control) -> ControlBase& { return control; }, adapter);
}

const ControlBase& ControlEntry::common() const
{
    return std::visit([](const auto& control) -> const ControlBase& { return control; }, adapter);
}

ControlEntry* WindowEntry::control(int id)
{
    // -1 is the id an entry has by default, so it names no particular control, and a search would
    // return whichever came first.
    if (id == -1)
        return nullptr;
    // If two controls share an id, the one created first is found.
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [id](const ControlEntry& c) { return c.id == id; });
    return found != controls.end() ? &*found : nullptr;
}

const ControlEntry* WindowEntry::control(int id) const
{
    return const_cast<WindowEntry*>(this)->control(id);
}

const ControlEntry* WindowEntry::controlOf(const QWidget* inner) const
{
    // Climbs from the inner widget through its parents, since focus or an event may sit on a part
    // inside a control. It stops at the window itself; a null start gives null.
    for (const QWidget* w = inner; w != nullptr && w != widget.get(); w = w->parentWidget()) {
        const auto found = std::find_if(controls.begin(), controls.end(),
                                        [w](const ControlEntry& c) { return c.widget() == w; });
        if (found != controls.end())
            return &*found;
    }
    return nullptr;
}

int WindowEntry::enterCommandId() const
{
    if (const ControlEntry* focused = controlOf(widget->focusWidget()); focused != nullptr && focused->isPushButton())
        return focused->id;
    const auto firstDefault = std::find_if(controls.begin(), controls.end(), [](const ControlEntry& c) {
        // The mask leaves only the button type, so other style bits do not spoil the comparison.
        return c.controlClass == ControlClass::Button && (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    });
    if (firstDefault != controls.end())
        return firstDefault->id;
    const auto firstPush = std::find_if(controls.begin(), controls.end(),
                                        [](const ControlEntry& c) { return c.isPushButton(); });
    return firstPush != controls.end() ? firstPush->id : 0;
}

WindowRegistry::~WindowRegistry()
{
    // Children first, while their window still exists.
    removeAll();
}

void WindowRegistry::removeAll()
{
    while (!windows_.empty())
        remove(windows_.back()->number);
}

void WindowRegistry::activateLastVisible()
{
    // Searched from the back, so the window added last wins among the visible ones.
    const auto last = std::find_if(windows_.rbegin(), windows_.rend(),
                                   [](const auto& w) { return w->widget->isVisible(); });
    if (last != windows_.rend()) {
        (*last)->widget->activateWindow();
        // Set at once, without waiting for Qt's activation event.
        keyboardWindow = (*last)->number;
    }
}

WindowEntry* WindowRegistry::window(int number)
{
    const auto found = std::find_if(windows_.begin(), windows_.end(),
                                    [number](const auto& w) { return w->number == number; });
    return found != windows_.end() ? found->get() : nullptr;
}

const WindowEntry* WindowRegistry::window(int number) const
{
    return const_cast<WindowRegistry*>(this)->window(number);
}

WindowEntry* WindowRegistry::windowOf(const QObject* object)
{
    // The type check makes the static_cast below valid; objects that are not widgets belong to no
    // window here.
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    const QWidget* top = static_cast<const QWidget*>(object)->window();
    const auto found = std::find_if(windows_.begin(), windows_.end(),
                                    [top](const auto& w) { return w->widget.get() == top; });
    return found != windows_.end() ? found->get() : nullptr;
}

ControlEntry* WindowRegistry::control(int windowNumber, int id)
{
    WindowEntry* entry = window(windowNumber);
    return entry != nullptr ? entry->control(id) : nullptr;
}

const ControlEntry* WindowRegistry::control(int windowNumber, int id) const
{
    return const_cast<WindowRegistry*>(this)->control(windowNumber, id);
}

ControlBase* WindowRegistry::anyControl(int window, int id)
{
    ControlEntry* entry = control(window, id);
    return entry != nullptr ? &entry->common() : nullptr;
}

const ControlBase* WindowRegistry::anyControl(int window, int id) const
{
    const ControlEntry* entry = control(window, id);
    return entry != nullptr ? &entry->common() : nullptr;
}

WindowEntry& WindowRegistry::add(int number, std::unique_ptr<ProgramWindow> widget)
{
    auto entry = std::make_unique<WindowEntry>();
    entry->number = number;
    entry->widget = std::move(widget);
    // The list holds pointers, so the returned reference stays valid when later windows make the
    // vector grow, until this window is removed.
    windows_.push_back(std::move(entry));
    return *windows_.back();
}

void WindowRegistry::remove(int number)
{
    const auto found = std::find_if(windows_.begin(), windows_.end(),
                                    [number](const auto& w) { return w->number == number; });
    if (found == windows_.end())
        return;
    // The entry goes first, so nothing the dying widgets signal finds it.
    std::unique_ptr<WindowEntry> dying = std::move(*found);
    windows_.erase(found);
    // Messages still waiting for the number go too, so a later window with the same number does
    // not receive them.
    queue.dropWindow(number);
    // Controls go before the window that owns their widgets. The fitted style is freed last, when
    // dying leaves scope, since the widgets may use it until then.
    dying->controls.clear();
    dying->widget.reset();
}

bool WindowEntry::takes(const Message& message) const
{
    if (enabled)
        return true;
    if (!takesCancel)
        return false;
    // For a disabled window with takesCancel, a WM_COMMAND from control 2 (IDCANCEL) passes, while
    // one from control 1 (IDOK) or a WM_VSCROLL is dropped.
    return message.message == WM_CLOSE || message.message == WM_KEYDOWN ||
           (message.message == WM_COMMAND && message.controlId == IDCANCEL);
}

void WindowRegistry::post(const Message& message)
{
    // The window's state counts at the moment of posting; disabling it later does not take back
    // what is already queued.
    const WindowEntry* target = window(message.window);
    if (target != nullptr && target->takes(message))
        queue.post(message);
}

void WindowRegistry::postCommand(int windowNumber, int id, std::uint16_t notifyCode)
{
    Message message;
    message.window = windowNumber;
    message.message = WM_COMMAND;
    message.controlId = id;
    message.notifyCode = notifyCode;
    post(message);
}

void WindowRegistry::postScroll(int windowNumber, int id, std::uint16_t scrollCode, int position)
{
    Message message;
    message.window = windowNumber;
    message.message = WM_VSCROLL;
    message.controlId = id;
    message.scrollCode = scrollCode;
    message.position = position;
    post(message);
}

} // namespace qen
