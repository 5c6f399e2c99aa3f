#pragma once
// The program windows by number and their controls by id, in creation order,
// with the message queue they post to. A message for a window that is
// disabled or gone is dropped at the door.

#include "platform/button_controls.h"
#include "platform/control_styles.h"
#include "platform/edit_control.h"
#include "platform/font_table.h"
#include "platform/label_control.h"
#include "platform/list_box_control.h"
#include "platform/message_queue.h"
#include "platform/program_window.h"
#include "platform/scroll_bar_control.h"

#include <QStyle>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace qen {

// The control of each class, as the window system addresses it.
using ControlAdapter = std::variant<EditControl, MultiLineEditControl, PushButtonControl, CheckBoxControl,
                                    GroupBoxControl, LabelControl, ListBoxControl, ScrollBarControl>;

struct ControlEntry {
    int id = -1;
    ControlClass controlClass = ControlClass::Static;
    std::uint32_t style = 0;
    ControlAdapter adapter;

    QWidget* widget() const; // owned by the window
    ControlBase& common();   // what every control does
    const ControlBase& common() const;
    bool isPushButton() const { return controlClass == ControlClass::Button && isPushButtonStyle(style); }
};

struct WindowEntry {
    int number = 0;
    double shrink = 1.0;                 // WindowParams::shrink
    std::unique_ptr<QStyle> fittedStyle; // while shrink < 1; outlives the widgets
    std::unique_ptr<ProgramWindow> widget;
    std::vector<ControlEntry> controls;
    std::string title;
    bool enabled = true;
    // While disabled, the window still takes its way out: Esc (as
    // WM_KEYDOWN), its IDCANCEL button and a close request.
    bool takesCancel = false;

    ControlEntry* control(int id);
    const ControlEntry* control(int id) const;
    const ControlEntry* controlOf(const QWidget* widget) const; // the control that holds it
    // The id Enter stands for: the focused push button's, else the first
    // default push button's, else the first push button's, else 0.
    int enterCommandId() const;
    // Whether a message reaches the program in the window's present state.
    bool takes(const Message& message) const;
};

class WindowRegistry {
public:
    ~WindowRegistry();

    WindowEntry* window(int number);
    const WindowEntry* window(int number) const;
    WindowEntry* windowOf(const QObject* object); // the program window it belongs to
    ControlEntry* control(int window, int id);
    const ControlEntry* control(int window, int id) const;
    // The control (window, id) when it is one of that class, else nullptr.
    template <class Adapter>
    Adapter* controlAs(int window, int id);
    template <class Adapter>
    const Adapter* controlAs(int window, int id) const;
    // The control (window, id) through what every control does, whatever
    // its class; nullptr when there is none.
    ControlBase* anyControl(int window, int id);
    const ControlBase* anyControl(int window, int id) const;

    WindowEntry& add(int number, std::unique_ptr<ProgramWindow> widget);
    void remove(int number);
    void removeAll(); // the newest first
    // The last visible window gets the keyboard (after another was removed).
    void activateLastVisible();
    const std::vector<std::unique_ptr<WindowEntry>>& windows() const { return windows_; }

    void post(const Message& message);
    void postCommand(int window, int id, std::uint16_t notifyCode);
    void postScroll(int window, int id, std::uint16_t scrollCode, int position);

    MessageQueue queue;
    FontTable fonts;
    // The window the keyboard was last given to, by activation or by the
    // program; activation itself may still be on its way.
    int keyboardWindow = 0;

private:
    std::vector<std::unique_ptr<WindowEntry>> windows_;
};

template <class Adapter>
Adapter* WindowRegistry::controlAs(int window, int id)
{
    ControlEntry* entry = control(window, id);
    return entry != nullptr ? std::get_if<Adapter>(&entry->adapter) : nullptr;
}

template <class Adapter>
const Adapter* WindowRegistry::controlAs(int window, int id) const
{
    const ControlEntry* entry = control(window, id);
    return entry != nullptr ? std::get_if<Adapter>(&entry->adapter) : nullptr;
}

} // namespace qen
