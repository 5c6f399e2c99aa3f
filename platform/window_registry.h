#pragma once
// The program windows by number and their controls by id, in creation order,
// with the message queue they post to. A message for a window that is
// disabled or gone is dropped at the door.

#include "platform/control_styles.h"
#include "platform/font_table.h"
#include "platform/message_queue.h"
#include "platform/program_window.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;

namespace qen {

class ListBoxView;
class MultiLineEdit;
class ScrollControl;

struct ControlEntry {
    int id = -1;
    ControlClass controlClass = ControlClass::Static;
    std::uint32_t style = 0;
    std::string text;                  // bytes last set
    QWidget* widget = nullptr;         // owned by the window
    ListBoxView* list = nullptr;
    QLineEdit* line = nullptr;
    MultiLineEdit* multiLine = nullptr;
    QAbstractButton* button = nullptr; // push buttons and check boxes
    QCheckBox* check = nullptr;
    QLabel* label = nullptr;
    ScrollControl* scroll = nullptr;

    bool isPushButton() const { return controlClass == ControlClass::Button && isPushButtonStyle(style); }
    // Edit fields: the selection in byte offsets of the text last set; (0, 0)
    // for other controls.
    std::pair<int, int> selection() const;
};

struct WindowEntry {
    int number = 0;
    std::unique_ptr<ProgramWindow> widget;
    std::vector<ControlEntry> controls;
    std::string title;
    bool enabled = true;

    ControlEntry* control(int id);
    const ControlEntry* control(int id) const;
    const ControlEntry* controlOf(const QWidget* widget) const; // the control that holds it
    // The id Enter stands for: the focused push button's, else the first
    // default push button's, else the first push button's, else 0.
    int enterCommandId() const;
};

class WindowRegistry {
public:
    ~WindowRegistry();

    WindowEntry* window(int number);
    const WindowEntry* window(int number) const;
    WindowEntry* windowOf(const QObject* object); // the program window it belongs to
    ControlEntry* control(int window, int id);
    const ControlEntry* control(int window, int id) const;

    WindowEntry& add(int number, std::unique_ptr<ProgramWindow> widget);
    void remove(int number);
    const std::vector<std::unique_ptr<WindowEntry>>& windows() const { return windows_; }

    void post(const Message& message);
    void postCommand(int window, int id, std::uint16_t notifyCode);

    MessageQueue queue;
    FontTable fonts;
    // The window the keyboard was last given to, by activation or by the
    // program; activation itself may still be on its way.
    int keyboardWindow = 0;

private:
    std::vector<std::unique_ptr<WindowEntry>> windows_;
};

} // namespace qen
