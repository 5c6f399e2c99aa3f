/*
 * Checks how the event pump turns window messages into event records. The fixture shows one window
 * with a button and a vertical scroll bar and drains the messages this causes. Each test then
 * drives the widgets as a user would and reads the next record, so the first message it meets is
 * its own.
 */
#include "platform/ui_event.h"
#include "platform/window_inspection.h"
#include "tests/support/gui_driving.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qen {
namespace {

constexpr int testWindow = 1;
constexpr int buttonId = 100;
// SetUp creates the bar with the literal 201, so the two numbers have to agree.
constexpr int barId = 201;

class UiEventTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // clang-format off
        test::createShownWindow(windows, testWindow, {
            test::controlParams(ControlClass::Button, buttonId, "&Datei ansehen", WS_TABSTOP, {10, 10, 120, 24}),
            test::controlParams(ControlClass::ScrollBar, 201, "", SBS_VERT, {400, 10, 18, 300}),
        });
        // clang-format on
        test::pendingMessages(windows);
    }

    // The blocking wait once a message is there; without one, the cleared
    // record of a poll, so a missing message fails instead of hanging.
    const UiEvent& nextEvent()
    {
        if (test::waitForMessage(windows))
            return events.waitEvent();
        ADD_FAILURE() << "no message came";
        return events.pollEvent();
    }

    // Declared before the pump, because members are initialised in this order and the pump is
    // built from it.
    WindowSystem windows;
    EventPump events{windows};
};

TEST_F(UiEventTest, ACommandIsRecordedAndLeavesTheKindNone)
{
    test::clickControl(windows, testWindow, buttonId);
    const UiEvent& event = nextEvent();
    // A click has no kind of its own; whoever reads the record tells it by message, control and
    // notify code.
    EXPECT_EQ(event.kind, UiEventKind::None);
    EXPECT_EQ(event.message, WM_COMMAND);
    EXPECT_EQ(event.controlId, buttonId);
    EXPECT_EQ(event.notifyCode, BN_CLICKED);
    EXPECT_EQ(event.window, testWindow);
}

TEST_F(UiEventTest, APollWithNothingPendingClearsTheRecord)
{
    // The close request first fills the record, so the poll after it has something to clear.
    widgetOf(windows, testWindow, 0)->close();
    EXPECT_EQ(nextEvent().kind, UiEventKind::Close);
    const UiEvent& event = events.pollEvent();
    EXPECT_EQ(event.kind, UiEventKind::None);
    EXPECT_EQ(event.message, 0);
    EXPECT_EQ(event.controlId, 0);
}

TEST_F(UiEventTest, ACloseRequestBecomesEventClose)
{
    widgetOf(windows, testWindow, 0)->close();
    const UiEvent& event = nextEvent();
    EXPECT_EQ(event.kind, UiEventKind::Close);
    EXPECT_EQ(event.message, WM_CLOSE);
    // Closing the widget merely reports the wish; the window stays up until the program destroys
    // it.
    EXPECT_TRUE(isWindowVisible(windows, testWindow));
}

// A press on a scroll bar part gives its kind; a released thumb is moved
// before the loop sees the event.
TEST_F(UiEventTest, ScrollPressesBecomeScrollKinds)
{
    struct Case {
        QStyle::SubControl part;
        UiEventKind kind;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {QStyle::SC_ScrollBarSubLine, UiEventKind::LineUp}, {QStyle::SC_ScrollBarAddLine, UiEventKind::LineDown},
        {QStyle::SC_ScrollBarSubPage, UiEventKind::PageUp}, {QStyle::SC_ScrollBarAddPage, UiEventKind::PageDown},
    };
    // clang-format on
    windows.setScrollRange(testWindow, barId, 0, 40);
    QWidget* bar = widgetOf(windows, testWindow, barId);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // The middle of 0 to 40 leaves room both ways. It is set anew for each part, so one case
        // cannot affect the next.
        windows.setScrollPos(testWindow, barId, 20);
        QTest::mouseClick(bar, Qt::LeftButton, {}, test::scrollBarPartCenter(windows, testWindow, barId, c.part));
        const UiEvent& event = nextEvent();
        EXPECT_EQ(event.kind, c.kind);
        EXPECT_EQ(event.message, WM_VSCROLL);
        EXPECT_EQ(event.controlId, barId);
        // Line and page presses report what was pressed and leave the position alone; moving the
        // bar is up to whoever handles the event.
        EXPECT_EQ(windows.scrollPos(testWindow, barId), 20);
    }

    // Unlike the presses above, a drag does move the position. The thumb goes 60 pixels up,
    // towards the low end; how far that takes the value depends on the bar's geometry, so the test
    // asks just for less than 20.
    const QPoint thumb = test::scrollBarPartCenter(windows, testWindow, barId, QStyle::SC_ScrollBarSlider);
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    QTest::mouseMove(bar, thumb - QPoint(0, 60));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb - QPoint(0, 60));
    const UiEvent& event = nextEvent();
    EXPECT_EQ(event.kind, UiEventKind::Thumb);
    EXPECT_LT(windows.scrollPos(testWindow, barId), 20);
}

} // namespace
} // namespace qen
