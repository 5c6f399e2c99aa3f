/*
 * Presents Qt widgets to the program as numbered windows with controls, fonts and a message queue.
 * Calls on a window or control look it up in the one registry that State holds, act on what they
 * find, and do nothing or return a neutral value otherwise. Messages flow the other way: a close
 * request, for one, is posted to the registry's queue, and getMessage and peekMessage run Qt's
 * events and take messages out. The registry also records which window has the keyboard;
 * showWindow and setFocus write that number, and focusedControl and messageBox rely on it. A
 * window has to be created before its controls.
 */
#include "platform/window_system.h"

#include "platform/accessible_windows.h"
#include "platform/control_factory.h"
#include "platform/fitted_style.h"
#include "platform/message_box.h"
#include "platform/window_input_filter.h"
#include "platform/window_registry.h"

#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QPixmap>
#include <QScreen>

namespace qen {

// Member order matters: inputFilter is built with a reference to registry, so registry has to be
// constructed before it and destroyed after it.
struct WindowSystem::State {
    AccessibleWindows accessibility;
    WindowRegistry registry;
    WindowInputFilter inputFilter{registry};
};

WindowSystem::WindowSystem() : state_(std::make_unique<State>())
{
    // Windows close only when the program destroys them.
    QApplication::setQuitOnLastWindowClosed(false);
}

// Defaulted here and not in the header, because unique_ptr can delete a State only where the type
// is complete.
WindowSystem::~WindowSystem() = default;

// The reference points into the WindowSystem's own state, so it must not be kept longer than that
// object.
const WindowRegistry& registryOf(const WindowSystem& windows)
{
    return windows.state_->registry;
}

// --- Windows ---------------------------------------------------------------

bool WindowSystem::createWindow(int window, const WindowParams& params)
{
    WindowRegistry& registry = state_->registry;
    // A number in use is refused before any widget is built, so the existing window stays as it
    // was.
    if (registry.window(window) != nullptr)
        return false;
    // The callback keeps a reference to the registry, which stays in place on the heap inside
    // State, and a copy of the window number. A close request only queues WM_CLOSE; the window
    // goes when the program answers with destroyWindow.
    auto widget = std::make_unique<ProgramWindow>(params.minimizeBox, [&registry, window] {
        registry.post({window, WM_CLOSE});
    });
    widget->setWindowTitle(shownTitle(params.title));
    widget->setFixedSize(params.client.width, params.client.height);
    widget->placeFrame({params.frameTopLeft.x, params.frameTopLeft.y}, params.topBorderAbove);
    if (!params.icon.isNull())
        widget->setWindowIcon(params.icon);
    widget->setBackground(params.backgroundRgb);
    // The registry owns the widget from here on; the local pointer is empty after the move, so
    // later steps go through entry.
    WindowEntry& entry = registry.add(window, std::move(widget));
    // The entry keeps the caller's exact bytes, while the caption got what shownTitle made of
    // them.
    entry.title = params.title;
    // A factor of 0.8 gives the window a style of its own; 1.0 or more leaves it without one. The
    // entry owns the style because applyStyle receives only a raw pointer, which must stay valid
    // while the widget uses it.
    if (params.shrink < 1.0) {
        entry.shrink = params.shrink;
        entry.fittedStyle = std::make_unique<FittedStyle>(params.shrink);
        applyStyle(*entry.widget, entry.fittedStyle.get());
    }
    return true;
}

void WindowSystem::destroyWindow(int window)
{
    state_->registry.remove(window);
    // Runs after the removal, so the window just destroyed cannot be the one activated.
    state_->registry.activateLastVisible();
}

void WindowSystem::destroyAllWindows()
{
    state_->registry.removeAll();
}

void WindowSystem::showWindow(int window)
{
    if (WindowEntry* entry = state_->registry.window(window)) {
        entry->widget->show();
        entry->widget->activateWindow();
        // Recorded at once, without waiting for the desktop to confirm the activation, so that
        // focusedControl already looks in this window.
        state_->registry.keyboardWindow = window;
    }
}

void WindowSystem::hideWindow(int window)
{
    if (WindowEntry* entry = state_->registry.window(window))
        entry->widget->hide();
}

void WindowSystem::updateWindow(int window)
{
    // repaint() paints before it returns. update() would only schedule the painting, and nothing
    // would show while the program is busy and runs no events.
    if (WindowEntry* entry = state_->registry.window(window))
        entry->widget->repaint();
}

void WindowSystem::holdPainting(int window, bool held)
{
    if (WindowEntry* entry = state_->registry.window(window))
        entry->widget->setUpdatesEnabled(!held);
}

void WindowSystem::enableWindow(int window, bool enabled, WhileDisabled whileDisabled)
{
    if (WindowEntry* entry = state_->registry.window(window)) {
        // Only the entry's flags change. QWidget::setEnabled(false) would disable the child
        // widgets as well and draw them grey.
        entry->enabled = enabled;
        // Enabling a window clears this flag whatever whileDisabled says, so it cannot linger from
        // an earlier disabling.
        entry->takesCancel = !enabled && whileDisabled == WhileDisabled::TakeCancel;
    }
}

void WindowSystem::setBackground(int window, unsigned rgb)
{
    if (WindowEntry* entry = state_->registry.window(window))
        entry->widget->setBackground(rgb);
}

int WindowSystem::frameWidth() const
{
    return 4;
}
int WindowSystem::frameHeight() const
{
    return 4;
}

Size WindowSystem::screenSize() const
{
    // Without a primary screen, 640 by 480 stands in, so layouts still get a usable size.
    // Otherwise availableGeometry leaves out the space that panels and task bars reserve.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {640, 480};
    const QRect area = screen->availableGeometry();
    return {area.width(), area.height()};
}

// --- Controls --------------------------------------------------------------

bool WindowSystem::createControl(int window, const ControlParams& params)
{
    WindowEntry* entry = state_->registry.window(window);
    // Ids are unique within a window except -1: a second control with id 7 is refused, a second
    // label with -1 is accepted.
    if (entry == nullptr || (params.id != -1 && entry->control(params.id) != nullptr))
        return false;
    // Widgets join the focus chain in creation order, so Tab goes to the
    // next tab stop in creation order from any control, also from one that
    // is no tab stop itself.
    entry->controls.push_back(buildControl(state_->registry, *entry, params));
    return true;
}

std::vector<int> WindowSystem::childIds(int window) const
{
    std::vector<int> ids;
    if (const WindowEntry* entry = state_->registry.window(window))
        for (const ControlEntry& control : entry->controls)
            ids.push_back(control.id);
    return ids;
}

std::uint32_t WindowSystem::controlStyle(int window, int id) const
{
    const ControlEntry* control = state_->registry.control(window, id);
    // A control with no style bits set reads the same as a missing one.
    return control != nullptr ? control->style : 0;
}

void WindowSystem::setText(int window, int id, const std::string& text)
{
    if (ControlBase* control = state_->registry.anyControl(window, id))
        control->setText(text);
}

std::string WindowSystem::text(int window, int id) const
{
    const ControlBase* control = state_->registry.anyControl(window, id);
    // An empty result does not tell an empty control from a missing one.
    return control != nullptr ? control->text() : std::string();
}

std::string WindowSystem::typedText(int window, int id) const
{
    const ControlBase* control = state_->registry.anyControl(window, id);
    return control != nullptr ? control->typedText() : std::string();
}

void WindowSystem::enableControl(int window, int id, bool enabled)
{
    if (ControlEntry* control = state_->registry.control(window, id))
        control->widget()->setEnabled(enabled);
}

void WindowSystem::showControl(int window, int id, bool shown)
{
    ControlEntry* control = state_->registry.control(window, id);
    if (control == nullptr)
        return;
    control->widget()->setVisible(shown);
    // controlStyle answers from the entry, not from the widget, so the bit has to follow the
    // change. Only WS_VISIBLE is touched; the other style bits survive hiding and showing.
    control->style = shown ? (control->style | WS_VISIBLE) : (control->style & ~WS_VISIBLE);
}

void WindowSystem::setFocus(int window, int id)
{
    ControlEntry* control = state_->registry.control(window, id);
    if (control == nullptr)
        return;
    QWidget* top = control->widget()->window();
    // A hidden window is not activated, and one that is active already is left alone. The control
    // still becomes its window's focus widget, so it has the focus once that window is activated.
    if (top->isVisible() && QApplication::activeWindow() != top)
        top->activateWindow();
    state_->registry.keyboardWindow = window;
    control->widget()->setFocus(Qt::OtherFocusReason);
}

// The focus child of the window that has the keyboard; it may be the window
// the program has just activated, before the activation arrives.
std::optional<ControlRef> WindowSystem::focusedControl() const
{
    const WindowEntry* window = state_->registry.window(state_->registry.keyboardWindow);
    if (window == nullptr)
        return std::nullopt;
    // focusWidget() names the child last given the focus in this window even while the window is
    // inactive, which is what makes the answer right before the activation arrives.
    const ControlEntry* control = window->controlOf(window->widget->focusWidget());
    // Controls with id -1 share it, so a ControlRef could not tell which one is meant.
    if (control == nullptr || control->id == -1)
        return std::nullopt;
    return ControlRef{window->number, control->id};
}

void WindowSystem::setFont(int window, int id, FontId font)
{
    if (ControlEntry* control = state_->registry.control(window, id))
        control->widget()->setFont(state_->registry.fonts.font(font));
}

int WindowSystem::checkState(int window, int id) const
{
    const auto* box = state_->registry.controlAs<CheckBoxControl>(window, id);
    // 0 means unchecked as well as no such check box.
    return box != nullptr ? box->checkState() : 0;
}

void WindowSystem::setCheck(int window, int id, int state)
{
    if (auto* box = state_->registry.controlAs<CheckBoxControl>(window, id))
        box->setCheck(state);
}

// --- List boxes --------------------------------------------------------------

void WindowSystem::listReset(int window, int id)
{
    if (auto* list = state_->registry.controlAs<ListBoxControl>(window, id))
        list->reset();
}

void WindowSystem::listQueue(int window, int id, TextBatch entries)
{
    if (auto* list = state_->registry.controlAs<ListBoxControl>(window, id))
        list->queue(std::move(entries));
}

void WindowSystem::listShowQueued(int window, int id)
{
    if (auto* list = state_->registry.controlAs<ListBoxControl>(window, id))
        list->showQueued();
}

void WindowSystem::listAddAll(int window, int id, const std::vector<std::string>& entries)
{
    auto* list = state_->registry.controlAs<ListBoxControl>(window, id);
    if (list == nullptr)
        return;
    // Collects the entries into one batch so that the list takes them in a single call. The lookup
    // comes first, so nothing is copied for a list that does not exist.
    TextBatch batch;
    for (const std::string& entry : entries)
        batch.append(entry);
    list->addAll(std::move(batch));
}

int WindowSystem::listQueuedCount(int window, int id) const
{
    const auto* list = state_->registry.controlAs<ListBoxControl>(window, id);
    // 0 is a real answer, an empty queue, so a missing list needs a value of its own.
    return list != nullptr ? list->queuedCount() : -1;
}

int WindowSystem::listCount(int window, int id) const
{
    const auto* list = state_->registry.controlAs<ListBoxControl>(window, id);
    return list != nullptr ? list->count() : -1;
}

std::optional<std::string> WindowSystem::listText(int window, int id, int index) const
{
    const auto* list = state_->registry.controlAs<ListBoxControl>(window, id);
    // An entry without text comes back as an empty string, which nullopt keeps apart from no
    // entry.
    return list != nullptr ? list->entry(index) : std::nullopt;
}

int WindowSystem::listCurrentSelection(int window, int id) const
{
    const auto* list = state_->registry.controlAs<ListBoxControl>(window, id);
    return list != nullptr ? list->currentSelection() : -1;
}

void WindowSystem::listSetCurrentSelection(int window, int id, int index)
{
    if (auto* list = state_->registry.controlAs<ListBoxControl>(window, id))
        list->setCurrentSelection(index);
}

void WindowSystem::listSetHorizontalExtent(int window, int id, int pixels)
{
    if (auto* list = state_->registry.controlAs<ListBoxControl>(window, id))
        list->setHorizontalExtent(pixels);
}

// --- Scroll bars ---------------------------------------------------------------

void WindowSystem::setScrollRange(int window, int id, int minimum, int maximum)
{
    if (auto* bar = state_->registry.controlAs<ScrollBarControl>(window, id))
        bar->setRange(minimum, maximum);
}

void WindowSystem::setScrollPos(int window, int id, int position)
{
    if (auto* bar = state_->registry.controlAs<ScrollBarControl>(window, id))
        bar->setPosition(position);
}

int WindowSystem::scrollPos(int window, int id) const
{
    const auto* bar = state_->registry.controlAs<ScrollBarControl>(window, id);
    return bar != nullptr ? bar->position() : 0;
}

// --- Edit fields and the clipboard ------------------------------------------------

void WindowSystem::setReadOnly(int window, int id, bool readOnly)
{
    if (ControlBase* control = state_->registry.anyControl(window, id))
        control->setReadOnly(readOnly);
}

void WindowSystem::setSelection(int window, int id, int start, int end)
{
    if (ControlBase* control = state_->registry.anyControl(window, id))
        control->setSelection(start, end);
}

void WindowSystem::copySelection(int window, int id)
{
    const ControlBase* control = state_->registry.anyControl(window, id);
    // A missing control yields a null QString, which also counts as empty, so the one test below
    // covers both cases. Skipping the call then leaves the clipboard's earlier content in place.
    const QString selected = control != nullptr ? control->copyText() : QString();
    if (!selected.isEmpty())
        QGuiApplication::clipboard()->setText(selected);
}

void WindowSystem::clearClipboard()
{
    QGuiApplication::clipboard()->clear();
}

// --- Fonts -----------------------------------------------------------------------

FontId WindowSystem::createFont(const LogFont& font)
{
    // Fonts belong to the registry's table and not to a window, so one id serves controls in
    // several windows.
    return state_->registry.fonts.create(font);
}

void WindowSystem::deleteFont(FontId font)
{
    state_->registry.fonts.remove(font);
}

FontId WindowSystem::systemFont() const
{
    return FontTable::systemFontId;
}

TextMetrics WindowSystem::textMetrics(FontId font) const
{
    return state_->registry.fonts.metrics(font);
}

Size WindowSystem::textExtent(FontId font, std::string_view text) const
{
    return state_->registry.fonts.extent(font, text);
}

int WindowSystem::widestTextWidth(FontId font, const TextBatch& texts) const
{
    return state_->registry.fonts.widestWidth(font, texts);
}

// --- Message boxes -------------------------------------------------------------

int WindowSystem::messageBox(const std::string& text, const std::optional<std::string>& caption, unsigned flags)
{
    // Both are read before the box opens, since events handled in its loop may change them. They
    // are kept as numbers and looked up again afterwards, so a window that has gone by then is
    // simply skipped. The window alone is brought back only if still visible, because showWindow
    // would reveal a hidden one.
    const std::optional<ControlRef> hadFocus = focusedControl();
    const int hadKeyboard = state_->registry.keyboardWindow;
    showMessageBox(text, caption, flags);
    // The box's own loop has taken whatever the windows sent meanwhile.
    state_->registry.queue.clear();
    // Without a window manager nobody hands the keyboard back.
    if (hadFocus)
        setFocus(hadFocus->window, hadFocus->id);
    else if (WindowEntry* window = state_->registry.window(hadKeyboard);
             window != nullptr && window->widget->isVisible())
        showWindow(hadKeyboard);
    return IDOK;
}

// --- The message queue -----------------------------------------------------------

Message WindowSystem::getMessage()
{
    // One round of events may bring only a paint or a timer and no message, hence the loop. A
    // message already queued is returned without processing events. The dereference below relies
    // on the queue being non-empty here.
    while (state_->registry.queue.empty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return *state_->registry.queue.take();
}

std::optional<Message> WindowSystem::peekMessage()
{
    // Events run even when a message is already waiting, so a program that polls during long work
    // keeps its windows painted. AllEvents does not wait for new ones.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return state_->registry.queue.take();
}

bool WindowSystem::hasPendingMessage() const
{
    // Looks at the queue only: input that Qt has not yet processed does not count until getMessage
    // or peekMessage runs the events.
    return !state_->registry.queue.empty();
}

} // namespace qen
