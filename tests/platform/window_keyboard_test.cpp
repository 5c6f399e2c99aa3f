/*
 * Sends keys and clicks to real widgets and checks which messages reach the program's queue, and
 * in what order. The fixture builds one dialog-like window, puts the focus in its edit and empties
 * the queue, so whatever a test reads afterwards comes from its own input. A typical test presses
 * a key, takes the next message and compares its control id, then looks at the focus, check state
 * or text for side effects. The queue is shared by all steps of a test, so a message left unread
 * would be taken for the answer to the next key.
 */
#include "platform/window_inspection.h"
#include "platform/window_system.h"
#include "tests/support/gui_driving.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace qen {
namespace {

using test::controlParams;

// Window numbers and control ids are separate: this window and its OK button both have the number
// 1.
constexpr int testWindow = 1;
constexpr int listId = 101;
constexpr int editId = 104;
constexpr int okId = 1;
// The id Escape is expected to give, whichever control has the focus.
constexpr int cancelId = 2;
constexpr int checkId = 106;
constexpr int infoId = 110;
constexpr std::uint32_t tabStopButton = WS_TABSTOP | BS_PUSHBUTTON;

// A dialog-like window in the shape of the main window: a list without tab
// stop first, then an edit, buttons and a check box that have one.
class KeyboardTest : public ::testing::Test {
protected:
    // The focus goes to the edit only after the controls exist, and the queue is emptied last, so
    // that messages from the setup itself cannot be mistaken for a test's result.
    void SetUp() override
    {
        // clang-format off
        test::createShownWindow(windows, testWindow, {
            controlParams(ControlClass::ListBox, listId, "", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT, {10, 10, 100, 200}),
            controlParams(ControlClass::Edit, editId, "text", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, {120, 10, 150, 24}),
            controlParams(ControlClass::Button, okId, "&OK", tabStopButton, {280, 10, 60, 24}),
            controlParams(ControlClass::Button, checkId, "&sofort durchsuchen", WS_TABSTOP | BS_AUTOCHECKBOX, {120, 40, 200, 24}),
            controlParams(ControlClass::Static, -1, "Label:", SS_LEFT, {120, 70, 100, 20}),
            controlParams(ControlClass::Button, cancelId, "&Beenden", tabStopButton, {120, 100, 80, 24}),
            controlParams(ControlClass::Button, infoId, "&Info", tabStopButton, {210, 100, 80, 24}),
        });
        // clang-format on
        windows.listAddAll(testWindow, listId, {"entry"});
        // The tests count on this start: the first Tab leads from the edit to the OK button.
        windows.setFocus(testWindow, editId);
        test::pendingMessages(windows);
    }

    // Gives -99 when nothing has the focus or another window has it. It cannot be -1, as the label
    // already has that id.
    int focusedId() const
    {
        const auto focused = windows.focusedControl();
        return focused && focused->window == testWindow ? focused->id : -99;
    }

    // Returns the first message of any kind, so the close test can use it for WM_CLOSE too. It is
    // empty if none came, which callers must check before using it. Further messages stay in the
    // queue.
    std::optional<Message> commandAfterKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        test::pressKey(windows, testWindow, key, modifiers);
        return test::nextMessage(windows);
    }

    // Made anew for each test, so windows numbered 3 and 4 can be reused from test to test.
    WindowSystem windows;
};

TEST_F(KeyboardTest, TabWalksTheTabStopsInCreationOrderAndSkipsListBoxes)
{
    // The walk starts in the edit, passes over the label and the list, and after the last button
    // wraps round to the edit.
    const std::vector<int> forward = {okId, checkId, cancelId, infoId, editId, okId};
    for (int expected : forward) {
        test::pressKey(windows, testWindow, Qt::Key_Tab);
        EXPECT_EQ(focusedId(), expected);
    }
    // Carries on from the OK button, where the forward walk ended, and wraps from the edit to the
    // last button.
    const std::vector<int> backward = {editId, infoId, cancelId};
    for (int expected : backward) {
        // Qt reports Shift+Tab as a key of its own, Key_Backtab.
        test::pressKey(windows, testWindow, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focusedId(), expected);
    }
}

TEST_F(KeyboardTest, AListBoxTakesTheFocusOnlyByClick)
{
    test::clickListEntry(windows, testWindow, listId, 0);
    EXPECT_EQ(focusedId(), listId);
    test::pressKey(windows, testWindow, Qt::Key_Tab);
    // Only leaving the list is required; which control comes next is left open.
    EXPECT_NE(focusedId(), listId);
}

TEST_F(KeyboardTest, EnterGivesTheFocusedPushButtonElseTheFirstPushButton)
{
    struct Case {
        int focus;
        int command;
    };
    // The check box is of the Button class too, yet Enter on it gives the first push button, as it
    // does from the edit and the list. A focused push button gives itself.
    for (const Case c : {Case{editId, okId}, Case{checkId, okId}, Case{listId, okId}, Case{infoId, infoId},
                         Case{cancelId, cancelId}}) {
        SCOPED_TRACE(c.focus);
        windows.setFocus(testWindow, c.focus);
        // Qt tells the main Return key from the Enter key of the number pad; both must act alike.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            const auto message = commandAfterKey(key);
            ASSERT_TRUE(message);
            EXPECT_EQ(message->message, WM_COMMAND);
            EXPECT_EQ(message->controlId, c.command);
            EXPECT_EQ(message->window, testWindow);
            // One key gives exactly one message; a second one would also spoil the next round of
            // the loop.
            EXPECT_FALSE(windows.hasPendingMessage());
        }
    }
}

TEST_F(KeyboardTest, EnterPrefersTheFirstDefaultPushButtonAndGivesZeroWithoutButtons)
{
    // In the first window the plain button 210 is created before the default button 204, so a rule
    // that took merely the first push button would give 210 and fail.
    constexpr int defaultWindow = 3, plainWindow = 4, defaultId = 204;
    // clang-format off
    test::createShownWindow(windows, defaultWindow, {
        controlParams(ControlClass::Edit, 200, "", WS_BORDER, {5, 5, 100, 24}),
        controlParams(ControlClass::Button, 210, "&Kopieren", BS_PUSHBUTTON, {5, 40, 80, 24}),
        controlParams(ControlClass::Button, defaultId, "&Weiter", BS_DEFPUSHBUTTON, {95, 40, 80, 24}),
    });
    // clang-format on
    windows.setFocus(defaultWindow, 200);
    test::pressKey(windows, defaultWindow, Qt::Key_Return);
    auto message = test::nextMessage(windows);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->window, defaultWindow);
    EXPECT_EQ(message->controlId, defaultId);

    // Without a button Enter is still reported, as a command with control id 0, so the program
    // learns of it.
    test::createShownWindow(windows, plainWindow,
                            {controlParams(ControlClass::Edit, 200, "", WS_BORDER, {5, 5, 100, 24})});
    windows.setFocus(plainWindow, 200);
    test::pressKey(windows, plainWindow, Qt::Key_Return);
    message = test::nextMessage(windows);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->message, WM_COMMAND);
    EXPECT_EQ(message->controlId, 0);
}

TEST_F(KeyboardTest, EscapeGivesCancelWhereverTheFocusIs)
{
    // With the focus on the Info button, Escape must give Cancel and not the focused button,
    // unlike Enter.
    for (int focus : {editId, listId, infoId, checkId}) {
        windows.setFocus(testWindow, focus);
        const auto message = commandAfterKey(Qt::Key_Escape);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->message, WM_COMMAND);
        EXPECT_EQ(message->controlId, cancelId);
    }
    // The edit had the focus for one of the Escapes and must not have changed its text.
    EXPECT_EQ(windows.text(testWindow, editId), "text");
}

TEST_F(KeyboardTest, AltWithTheMarkedLetterPressesTheButtonOrTogglesTheCheckBox)
{
    // The focus is in the edit, so the mnemonic must reach the button from there without typing
    // its letter.
    auto message = commandAfterKey(Qt::Key_I, Qt::AltModifier);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->controlId, infoId);
    EXPECT_EQ(message->notifyCode, BN_CLICKED);

    // The box starts unchecked, so the first Alt+S gives 1 and the second 0, each with a command
    // of its own.
    for (int expectedState : {1, 0}) {
        message = commandAfterKey(Qt::Key_S, Qt::AltModifier);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->controlId, checkId);
        EXPECT_EQ(windows.checkState(testWindow, checkId), expectedState);
    }
    EXPECT_EQ(windows.text(testWindow, editId), "text");
}

// However closely one key follows another, each is handled in the order it
// came: a mnemonic has pressed its button or toggled its box before the key
// after it is looked at.
TEST_F(KeyboardTest, KeysQueuedBackToBackAreHandledInTheOrderTheyCame)
{
    // The box is toggled first, so that its state at each later command shows whether the toggle
    // was finished by then.
    test::queueKey(windows, testWindow, Qt::Key_S, Qt::AltModifier);
    test::queueKey(windows, testWindow, Qt::Key_Return);
    test::queueKey(windows, testWindow, Qt::Key_I, Qt::AltModifier);
    test::queueKey(windows, testWindow, Qt::Key_Escape);
    // Pairs of the control id and the check box state when its command is read. Alt+S comes only
    // once, so the state is 1 from the first command on.
    const std::vector<std::pair<int, int>> expected = {{checkId, 1}, {okId, 1}, {infoId, 1}, {cancelId, 1}};
    for (const auto& [id, checkState] : expected) {
        // The wait is bounded by an assertion, so a lost key ends the test here instead of at the
        // read below.
        ASSERT_TRUE(test::waitForMessage(windows));
        const Message message = windows.getMessage();
        EXPECT_EQ(message.controlId, id);
        EXPECT_EQ(windows.checkState(testWindow, checkId), checkState) << "at the command of " << id;
    }
    test::processEventsFor(300); // longer than an animated click
    // A click that was carried out twice, the second time with a delay, would leave a message here
    // or turn the box back to 0.
    EXPECT_FALSE(windows.hasPendingMessage());
    EXPECT_EQ(windows.checkState(testWindow, checkId), 1);
}

TEST_F(KeyboardTest, AltWithTheLetterOfAHiddenOrDisabledButtonDoesNothing)
{
    // One control is hidden and the other disabled, so each reason for ignoring a mnemonic is
    // tried by itself.
    windows.showControl(testWindow, infoId, false);
    windows.enableControl(testWindow, checkId, false);
    test::pressKey(windows, testWindow, Qt::Key_I, Qt::AltModifier);
    test::pressKey(windows, testWindow, Qt::Key_S, Qt::AltModifier);
    test::processEventsFor(300); // longer than a mnemonic's animated click
    EXPECT_FALSE(windows.hasPendingMessage());
    EXPECT_EQ(windows.checkState(testWindow, checkId), 0);
}

TEST_F(KeyboardTest, ButtonsAndCheckBoxesSendTheirCommandWhenClicked)
{
    test::clickControl(windows, testWindow, checkId);
    EXPECT_EQ(windows.checkState(testWindow, checkId), 1);
    // Three clicks are made before anything is read. The two on the same button must stay two
    // messages and not be merged into one.
    test::clickControl(windows, testWindow, okId);
    test::clickControl(windows, testWindow, okId);
    // One message per wait, in the order the clicks came.
    for (int expected : {checkId, okId, okId}) {
        ASSERT_TRUE(windows.hasPendingMessage());
        const Message message = windows.getMessage();
        EXPECT_EQ(message.message, WM_COMMAND);
        EXPECT_EQ(message.controlId, expected);
    }
    EXPECT_FALSE(windows.hasPendingMessage());
}

TEST_F(KeyboardTest, ADisabledWindowDropsAllInputWithoutGreying)
{
    // This locks the window as a whole and leaves the controls' own states alone. Disabling a
    // parent widget in Qt would disable and grey its children as well, which the checks below rule
    // out.
    windows.enableWindow(testWindow, false);
    EXPECT_FALSE(isWindowEnabled(windows, testWindow));
    test::clickControl(windows, testWindow, okId);
    test::clickControl(windows, testWindow, checkId);
    test::clickListEntry(windows, testWindow, listId, 0);
    // Return and Escape would give commands, and X would be typed into the edit.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_X})
        test::pressKey(windows, testWindow, key);
    test::pressKey(windows, testWindow, Qt::Key_I, Qt::AltModifier);
    // Id 0 names the window itself; even its close request is dropped while it is disabled.
    widgetOf(windows, testWindow, 0)->close();
    test::processEventsFor(300);
    EXPECT_FALSE(windows.hasPendingMessage());
    EXPECT_EQ(windows.checkState(testWindow, checkId), 0);
    EXPECT_EQ(windows.listCurrentSelection(testWindow, listId), -1);
    EXPECT_EQ(windows.text(testWindow, editId), "text");
    // The button still counts as enabled and its widget still looks so, though it took no input.
    EXPECT_TRUE(isControlEnabled(windows, testWindow, okId));
    EXPECT_TRUE(widgetOf(windows, testWindow, okId)->isEnabled());

    // Input dropped before is not made up for later: the first message after enabling is that of
    // the new click.
    windows.enableWindow(testWindow, true);
    test::clickControl(windows, testWindow, okId);
    const auto message = test::nextMessage(windows);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->controlId, okId);
}

TEST_F(KeyboardTest, ADisabledControlLooksDisabledAndSendsNothing)
{
    // Unlike a disabled window, a disabled control also changes its own state and its look.
    windows.enableControl(testWindow, okId, false);
    EXPECT_FALSE(isControlEnabled(windows, testWindow, okId));
    EXPECT_FALSE(widgetOf(windows, testWindow, okId)->isEnabled());
    test::clickControl(windows, testWindow, okId);
    EXPECT_FALSE(windows.hasPendingMessage());
}

// A window that offers no minimise but was minimised all the same comes
// back at the next press on another program window, and that press does
// nothing else; one that offers it stays down.
TEST_F(KeyboardTest, AMinimisedWindowWithoutMinimiseBoxComesBackAtAPressOnAnother)
{
    constexpr int viewerWindow = 3, otherWindow = 4;
    test::createShownWindow(windows, viewerWindow,
                            {controlParams(ControlClass::Button, 204, "&Weiter", 0, {5, 5, 80, 24})});
    ASSERT_TRUE(test::showMinimisableWindow(windows, otherWindow, "minimisable"));
    // With id 0 the inspection gives the widget of the window itself.
    QWidget* viewer = widgetOf(windows, viewerWindow, 0);
    QWidget* other = widgetOf(windows, otherWindow, 0);
    // It takes the minimisable one along.
    viewer->showMinimized();
    test::processPendingEvents();
    // Both must really be down, or the checks after the press would prove nothing.
    ASSERT_TRUE(other->isMinimized());
    ASSERT_TRUE(viewer->isMinimized());
    // Minimising may have left messages, and the press below must be seen to give none.
    test::pendingMessages(windows);

    // This press is used up by bringing the viewer back, so the OK button sends nothing; the
    // minimisable window stays down.
    test::clickControl(windows, testWindow, okId);
    EXPECT_FALSE(viewer->isMinimized());
    EXPECT_TRUE(QTest::qWaitForWindowActive(viewer, test::messageWaitLimitMs));
    EXPECT_TRUE(other->isMinimized());
    EXPECT_TRUE(test::pendingMessages(windows).empty());

    // The same click again, now with nothing to bring back, acts as usual and gives one command.
    test::clickControl(windows, testWindow, okId);
    const std::vector<Message> messages = test::pendingMessages(windows);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].controlId, okId);
}

// Activated by its title bar, the task bar or Alt+Tab, a window with a
// minimise box brings back the window without one that stands over it.
TEST_F(KeyboardTest, ActivatingAWindowWithMinimiseBoxBringsBackTheOneWithout)
{
    constexpr int mainWindow = 4, viewerWindow = 3;
    ASSERT_TRUE(test::showMinimisableWindow(windows, mainWindow, "main"));
    test::createShownWindow(windows, viewerWindow,
                            {controlParams(ControlClass::Button, 204, "&Weiter", 0, {5, 5, 80, 24})});
    QWidget* viewer = widgetOf(windows, viewerWindow, 0);
    QWidget* main = widgetOf(windows, mainWindow, 0);

    // The activation is passed on: the viewer, not the window asked for, ends up active.
    main->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(viewer));

    // Minimised by the desktop, it takes the window below along; that one
    // restored from the task bar brings it back.
    viewer->showMinimized();
    EXPECT_TRUE(main->isMinimized());
    QWidget* another = widgetOf(windows, testWindow, 0);
    // Window 1 is merely activated here, not pressed, and that must not bring the viewer back. So
    // it is the restoring of the main window further down that does.
    another->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(another));
    ASSERT_TRUE(viewer->isMinimized());
    // Restoring by itself need not activate, so both calls are made, as a click in the task bar
    // would do.
    main->showNormal();
    main->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(viewer));
    EXPECT_FALSE(viewer->isMinimized());
    EXPECT_TRUE(test::pendingMessages(windows).empty());
}

TEST_F(KeyboardTest, ACloseRequestIsReportedAndTheWindowStays)
{
    QWidget* window = widgetOf(windows, testWindow, 0);
    // Closing a QWidget hides it by default. Here the request must only become a WM_CLOSE message,
    // and the window stays until the program decides.
    window->close();
    auto message = test::nextMessage(windows);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->message, WM_CLOSE);
    EXPECT_EQ(message->window, testWindow);
    EXPECT_TRUE(isWindowVisible(windows, testWindow));

    // Alt+F4 must come out as the same message as a close request from the desktop.
    message = commandAfterKey(Qt::Key_F4, Qt::AltModifier);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->message, WM_CLOSE);
    EXPECT_TRUE(isWindowVisible(windows, testWindow));
}

} // namespace
} // namespace qen
