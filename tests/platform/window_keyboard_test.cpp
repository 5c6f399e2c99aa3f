#include "platform/window_inspection.h"
#include "platform/window_system.h"
#include "tests/support/gui_driving.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace qen {
namespace {

using test::controlSpec;

constexpr int kWindow = 1;
constexpr int kList = 101;
constexpr int kEdit = 104;
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kCheck = 106;
constexpr int kInfo = 110;
constexpr std::uint32_t kTabButton = WS_TABSTOP | BS_PUSHBUTTON;

// A dialog-like window in the shape of the main window: a list without tab
// stop first, then an edit, buttons and a check box that have one.
class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::createShownWindow(windows, kWindow, {
            controlSpec(ControlClass::ListBox, kList, "", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT, {10, 10, 100, 200}),
            controlSpec(ControlClass::Edit, kEdit, "text", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, {120, 10, 150, 24}),
            controlSpec(ControlClass::Button, kOk, "&OK", kTabButton, {280, 10, 60, 24}),
            controlSpec(ControlClass::Button, kCheck, "&sofort durchsuchen", WS_TABSTOP | BS_AUTOCHECKBOX, {120, 40, 200, 24}),
            controlSpec(ControlClass::Static, -1, "Label:", SS_LEFT, {120, 70, 100, 20}),
            controlSpec(ControlClass::Button, kCancel, "&Beenden", kTabButton, {120, 100, 80, 24}),
            controlSpec(ControlClass::Button, kInfo, "&Info", kTabButton, {210, 100, 80, 24}),
        });
        windows.listAdd(kWindow, kList, "entry");
        windows.setFocus(kWindow, kEdit);
        test::pendingMessages(windows);
    }

    int focusedId() const
    {
        const auto focused = windows.focusedControl();
        return focused && focused->window == kWindow ? focused->id : -99;
    }

    std::optional<Message> commandAfterKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        test::pressKey(windows, kWindow, key, modifiers);
        return test::nextMessage(windows);
    }

    WindowSystem windows;
};

TEST_F(KeyboardTest, TabWalksTheTabStopsInCreationOrderAndSkipsListBoxes)
{
    const std::vector<int> forward = {kOk, kCheck, kCancel, kInfo, kEdit, kOk};
    for (int expected : forward) {
        test::pressKey(windows, kWindow, Qt::Key_Tab);
        EXPECT_EQ(focusedId(), expected);
    }
    const std::vector<int> backward = {kEdit, kInfo, kCancel};
    for (int expected : backward) {
        test::pressKey(windows, kWindow, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focusedId(), expected);
    }
}

TEST_F(KeyboardTest, AListBoxTakesTheFocusOnlyByClick)
{
    test::clickListEntry(windows, kWindow, kList, 0);
    EXPECT_EQ(focusedId(), kList);
    test::pressKey(windows, kWindow, Qt::Key_Tab);
    EXPECT_NE(focusedId(), kList);
}

TEST_F(KeyboardTest, EnterGivesTheFocusedPushButtonElseTheFirstPushButton)
{
    struct Case { int focus; int command; };
    for (const Case c : {Case{kEdit, kOk}, Case{kCheck, kOk}, Case{kList, kOk}, Case{kInfo, kInfo}, Case{kCancel, kCancel}}) {
        SCOPED_TRACE(c.focus);
        windows.setFocus(kWindow, c.focus);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            const auto message = commandAfterKey(key);
            ASSERT_TRUE(message);
            EXPECT_EQ(message->message, WM_COMMAND);
            EXPECT_EQ(message->controlId, c.command);
            EXPECT_EQ(message->window, kWindow);
            EXPECT_FALSE(windows.hasPendingMessage());
        }
    }
}

TEST_F(KeyboardTest, EnterPrefersTheFirstDefaultPushButtonAndGivesZeroWithoutButtons)
{
    constexpr int kDefaultWindow = 3, kPlainWindow = 4, kDefault = 204;
    test::createShownWindow(windows, kDefaultWindow, {
        controlSpec(ControlClass::Edit, 200, "", WS_BORDER, {5, 5, 100, 24}),
        controlSpec(ControlClass::Button, 210, "&Kopieren", BS_PUSHBUTTON, {5, 40, 80, 24}),
        controlSpec(ControlClass::Button, kDefault, "&Weiter", BS_DEFPUSHBUTTON, {95, 40, 80, 24}),
    });
    windows.setFocus(kDefaultWindow, 200);
    test::pressKey(windows, kDefaultWindow, Qt::Key_Return);
    auto message = test::nextMessage(windows);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->window, kDefaultWindow);
    EXPECT_EQ(message->controlId, kDefault);

    test::createShownWindow(windows, kPlainWindow, {controlSpec(ControlClass::Edit, 200, "", WS_BORDER, {5, 5, 100, 24})});
    windows.setFocus(kPlainWindow, 200);
    test::pressKey(windows, kPlainWindow, Qt::Key_Return);
    message = test::nextMessage(windows);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->message, WM_COMMAND);
    EXPECT_EQ(message->controlId, 0);
}

TEST_F(KeyboardTest, EscapeGivesCancelWhereverTheFocusIs)
{
    for (int focus : {kEdit, kList, kInfo, kCheck}) {
        windows.setFocus(kWindow, focus);
        const auto message = commandAfterKey(Qt::Key_Escape);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->message, WM_COMMAND);
        EXPECT_EQ(message->controlId, kCancel);
    }
    EXPECT_EQ(windows.text(kWindow, kEdit), "text");
}

TEST_F(KeyboardTest, AltWithTheMarkedLetterPressesTheButtonOrTogglesTheCheckBox)
{
    auto message = commandAfterKey(Qt::Key_I, Qt::AltModifier);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->controlId, kInfo);
    EXPECT_EQ(message->notifyCode, BN_CLICKED);

    for (int expectedState : {1, 0}) {
        message = commandAfterKey(Qt::Key_S, Qt::AltModifier);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->controlId, kCheck);
        EXPECT_EQ(windows.checkState(kWindow, kCheck), expectedState);
    }
    EXPECT_EQ(windows.text(kWindow, kEdit), "text");
}

TEST_F(KeyboardTest, AltWithTheLetterOfAHiddenOrDisabledButtonDoesNothing)
{
    windows.showControl(kWindow, kInfo, false);
    windows.enableControl(kWindow, kCheck, false);
    test::pressKey(windows, kWindow, Qt::Key_I, Qt::AltModifier);
    test::pressKey(windows, kWindow, Qt::Key_S, Qt::AltModifier);
    test::processEventsFor(300); // longer than a mnemonic's animated click
    EXPECT_FALSE(windows.hasPendingMessage());
    EXPECT_EQ(windows.checkState(kWindow, kCheck), 0);
}

TEST_F(KeyboardTest, ButtonsAndCheckBoxesSendTheirCommandWhenClicked)
{
    test::clickControl(windows, kWindow, kCheck);
    EXPECT_EQ(windows.checkState(kWindow, kCheck), 1);
    test::clickControl(windows, kWindow, kOk);
    test::clickControl(windows, kWindow, kOk);
    // One message per wait, in the order the clicks came.
    for (int expected : {kCheck, kOk, kOk}) {
        ASSERT_TRUE(windows.hasPendingMessage());
        const Message message = windows.getMessage();
        EXPECT_EQ(message.message, WM_COMMAND);
        EXPECT_EQ(message.controlId, expected);
    }
    EXPECT_FALSE(windows.hasPendingMessage());
}

TEST_F(KeyboardTest, ADisabledWindowDropsAllInputWithoutGreying)
{
    windows.enableWindow(kWindow, false);
    EXPECT_FALSE(isWindowEnabled(windows, kWindow));
    test::clickControl(windows, kWindow, kOk);
    test::clickControl(windows, kWindow, kCheck);
    test::clickListEntry(windows, kWindow, kList, 0);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_X})
        test::pressKey(windows, kWindow, key);
    test::pressKey(windows, kWindow, Qt::Key_I, Qt::AltModifier);
    widgetOf(windows, kWindow, 0)->close();
    test::processEventsFor(300);
    EXPECT_FALSE(windows.hasPendingMessage());
    EXPECT_EQ(windows.checkState(kWindow, kCheck), 0);
    EXPECT_EQ(windows.listCurrentSelection(kWindow, kList), -1);
    EXPECT_EQ(windows.text(kWindow, kEdit), "text");
    EXPECT_TRUE(isControlEnabled(windows, kWindow, kOk));
    EXPECT_TRUE(widgetOf(windows, kWindow, kOk)->isEnabled());

    windows.enableWindow(kWindow, true);
    test::clickControl(windows, kWindow, kOk);
    const auto message = test::nextMessage(windows);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->controlId, kOk);
}

TEST_F(KeyboardTest, ADisabledControlLooksDisabledAndSendsNothing)
{
    windows.enableControl(kWindow, kOk, false);
    EXPECT_FALSE(isControlEnabled(windows, kWindow, kOk));
    EXPECT_FALSE(widgetOf(windows, kWindow, kOk)->isEnabled());
    test::clickControl(windows, kWindow, kOk);
    EXPECT_FALSE(windows.hasPendingMessage());
}

TEST_F(KeyboardTest, ACloseRequestIsReportedAndTheWindowStays)
{
    QWidget* window = widgetOf(windows, kWindow, 0);
    window->close();
    auto message = test::nextMessage(windows);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->message, WM_CLOSE);
    EXPECT_EQ(message->window, kWindow);
    EXPECT_TRUE(isWindowVisible(windows, kWindow));

    message = commandAfterKey(Qt::Key_F4, Qt::AltModifier);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->message, WM_CLOSE);
    EXPECT_TRUE(isWindowVisible(windows, kWindow));
}

} // namespace
} // namespace qen
