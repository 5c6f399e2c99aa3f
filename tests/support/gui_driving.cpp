/*
 * Lets tests build windows through the WindowSystem and then act on them as a user would, with
 * clicks and keys sent to the Qt widgets behind them. Controls are addressed by window number and
 * control id, and a lookup that fails ends the program, so the helpers need no error paths. Input
 * reaches the widgets at once, except for queued keys, which wait for the event loop. What the
 * windows report back is collected as messages, some helpers running the event loop until one
 * arrives or the time is up.
 */
#include "tests/support/gui_driving.h"

#include "platform/window_inspection.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWindow>

namespace qen::test {

namespace {

// Never returns null: qFatal ends the program, so callers use the result unchecked. Id 0 stands
// for the window itself.
QWidget* required(const WindowSystem& windows, int window, int id)
{
    QWidget* widget = widgetOf(windows, window, id);
    if (widget == nullptr)
        qFatal("no control %d in window %d", id, window);
    return widget;
}

QAbstractItemView* listView(const WindowSystem& windows, int window, int id)
{
    auto* view = qobject_cast<QAbstractItemView*>(required(windows, window, id));
    if (view == nullptr)
        qFatal("control %d in window %d is no list box", id, window);
    return view;
}

// Scrolls first, because an entry out of view has its rectangle outside the visible area and a
// click there would miss it. The point is in the viewport's coordinates, so clicks have to go to
// view->viewport() and not to the view.
QPoint entryCenter(QAbstractItemView* view, int index)
{
    const QModelIndex entry = view->model()->index(index, 0);
    view->scrollTo(entry);
    return view->visualRect(entry).center();
}

} // namespace

ControlParams controlParams(ControlClass controlClass, int id, const std::string& text, std::uint32_t style, Rect rect)
{
    ControlParams params;
    params.controlClass = controlClass;
    params.id = id;
    params.text = text;
    // Every control is a visible child whatever the caller passes; style only adds to these bits.
    params.style = WS_CHILD | WS_VISIBLE | style;
    params.rect = rect;
    return params;
}

void createShownWindow(WindowSystem& windows, int number, const std::vector<ControlParams>& controls)
{
    WindowParams params;
    params.title = "Test " + std::to_string(number);
    params.frameTopLeft = {20, 20};
    params.client = {480, 360};
    if (!windows.createWindow(number, params))
        qFatal("window %d exists", number);
    // The controls are made before the window is shown, so they appear together with it.
    for (const ControlParams& control : controls)
        windows.createControl(number, control);
    windows.showWindow(number);
    // Not becoming active is only a warning, and the test goes on; a window number already in use,
    // by contrast, ends the program above.
    if (!QTest::qWaitForWindowActive(widgetOf(windows, number, 0), messageWaitLimitMs))
        qWarning("window %d did not become active", number);
}

// Unlike createShownWindow, this reports a number already in use by returning false, and does not
// wait for the window to become active.
bool showMinimisableWindow(WindowSystem& windows, int number, const std::string& title)
{
    WindowParams params;
    params.title = title;
    params.client = {200, 100};
    params.minimizeBox = true;
    if (!windows.createWindow(number, params))
        return false;
    windows.showWindow(number);
    return true;
}

void processEventsFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    // Each round is limited to 5 ms so that a steady stream of events cannot keep the loop from
    // looking at the clock.
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The time is up, but this thread may have slept through it: one round
    // more fires what fell due meanwhile.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void processPendingEvents()
{
    // Each round handles what the one before posted; a handful of rounds
    // covers every chain of posted events a test provokes.
    constexpr int rounds = 8;
    for (int round = 0; round < rounds; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// Takes the message out of the queue. The queue is looked at before any events are processed, so a
// waiting message is returned at once, even with ms at 0.
std::optional<Message> nextMessage(WindowSystem& windows, int ms)
{
    QElapsedTimer timer;
    timer.start();
    do {
        if (auto message = windows.peekMessage())
            return message;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    } while (timer.elapsed() < ms);
    return std::nullopt;
}

bool waitForMessage(WindowSystem& windows, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!windows.hasPendingMessage() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    // Asked once more after the loop, so a message that came in during the last round still
    // counts. The message stays in the queue for the caller to take.
    return windows.hasPendingMessage();
}

// Empties the queue without running the event loop itself, so work still posted to Qt has to be
// processed beforehand if its messages are wanted.
std::vector<Message> pendingMessages(WindowSystem& windows)
{
    std::vector<Message> messages;
    while (auto message = windows.peekMessage())
        messages.push_back(*message);
    return messages;
}

QPoint scrollBarPartCenter(const WindowSystem& windows, int window, int id, QStyle::SubControl part)
{
    auto* bar = qobject_cast<QScrollBar*>(required(windows, window, id));
    if (bar == nullptr)
        qFatal("control %d in window %d is no scroll bar", id, window);
    return scrollBarPartCenter(bar, part);
}

// Fills in by hand the style option a scroll bar uses to draw itself, since QScrollBar keeps its
// own initStyleOption protected. The style places the slider from the range, page step and
// position, so a value left out would shift the parts away from where they are drawn. The result
// is in the bar's coordinates.
QPoint scrollBarPartCenter(const QScrollBar* bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
}

void clickControl(const WindowSystem& windows, int window, int id)
{
    QTest::mouseClick(required(windows, window, id), Qt::LeftButton);
}

void clickListEntry(const WindowSystem& windows, int window, int id, int index)
{
    QAbstractItemView* view = listView(windows, window, id);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entryCenter(view, index));
}

void doubleClickListEntry(const WindowSystem& windows, int window, int id, int index)
{
    QAbstractItemView* view = listView(windows, window, id);
    // Worked out once, so that all the events of the double-click land on the same spot.
    const QPoint center = entryCenter(view, index);
    // The order a real double-click arrives in: click, press, double-click, release.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, center);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, center);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, center);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, center);
}

void typeInto(const WindowSystem& windows, int window, int id, const std::string& utf8Text)
{
    QWidget* edit = required(windows, window, id);
    edit->setFocus(Qt::OtherFocusReason);
    // With the old text selected, the first character typed replaces it. An empty utf8Text sends
    // no keys and so leaves the old text in place, and other kinds of widget keep their text and
    // take the keys at their cursor.
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        line->selectAll();
    // Key events that carry their text, as a keyboard layout would send
    // them; QTest's own key clicks know only ASCII.
    for (QChar character : QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size()))) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        // sendEvent delivers before it returns, so the events can live on the stack.
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
}

namespace {

// Asks the window for its own focus widget, not the application, so this works even when the
// window is not active. Without one, the key goes to the window itself.
QWidget* keyTarget(const WindowSystem& windows, int window)
{
    QWidget* top = required(windows, window, 0);
    return top->focusWidget() != nullptr ? top->focusWidget() : top;
}

} // namespace

void pressKey(const WindowSystem& windows, int window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(keyTarget(windows, window), key, modifiers);
}

void queueKey(const WindowSystem& windows, int window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // To the window, as the window system hands keys over: the keys before
    // this one may move the focus, and each goes where the focus is when it
    // is handled.
    QWindow* target = required(windows, window, 0)->windowHandle();
    // A widget has no QWindow until its native window has been created, so the window must be
    // shown before keys are queued.
    if (target == nullptr)
        qFatal("window %d is not shown", window);
    // postEvent takes ownership and deletes the events after delivery, so they have to be made
    // with new. Press and release are handled in the order posted, once the event loop runs.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, modifiers));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, modifiers));
}

} // namespace qen::test
