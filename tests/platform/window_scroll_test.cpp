/*
 * Drives a vertical scroll bar control with mouse and wheel and checks the messages it queues.
 * Presses and wheel turns only ask for a scroll: they yield WM_VSCROLL messages with a line or
 * page code and leave the position to the program. A thumb drag differs, as the bar follows the
 * mouse at once but the window system takes over the position and reports it only after the
 * release. The tests therefore compare two values, scrollPos of the window system and
 * sliderPosition of the Qt widget.
 */
#include "platform/ui_event.h"
#include "platform/window_inspection.h"
#include "platform/window_system.h"
#include "tests/support/gui_driving.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <gtest/gtest.h>

namespace qen {
namespace {

constexpr int testWindow = 3;
constexpr int barId = 201;

// Provides a bar with the range 0 to 100 standing at 50. The middle leaves room on both sides of
// the thumb, so both page areas can be hit and a move either way would show.
class ScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::createShownWindow(windows, testWindow,
                                {test::controlParams(ControlClass::ScrollBar, barId, "", SBS_VERT,
                                                     {400, 10, 18, 300})});
        windows.setScrollRange(testWindow, barId, 0, 100);
        windows.setScrollPos(testWindow, barId, 50);
        bar = qobject_cast<QScrollBar*>(widgetOf(windows, testWindow, barId));
        ASSERT_NE(bar, nullptr);
    }

    QPoint centerOf(QStyle::SubControl part) const
    {
        return test::scrollBarPartCenter(windows, testWindow, barId, part);
    }

    WindowSystem windows;
    QScrollBar* bar = nullptr;
};

TEST_F(ScrollBarTest, APressHeldDownYieldsOneScrollMessageAndLeavesTheThumb)
{
    struct Case {
        QStyle::SubControl part;
        std::uint16_t code;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {QStyle::SC_ScrollBarSubLine, SB_LINEUP}, {QStyle::SC_ScrollBarAddLine, SB_LINEDOWN},
        {QStyle::SC_ScrollBarSubPage, SB_PAGEUP}, {QStyle::SC_ScrollBarAddPage, SB_PAGEDOWN},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QPoint where = centerOf(c.part);
        // Holding the button beyond the repeat delay is the point here: a bar that repeats by
        // itself would queue more than one message.
        QTest::mousePress(bar, Qt::LeftButton, {}, where);
        test::processEventsFor(800); // past any auto-repeat delay
        QTest::mouseRelease(bar, Qt::LeftButton, {}, where);
        const std::vector<Message> messages = test::pendingMessages(windows);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].message, WM_VSCROLL);
        EXPECT_EQ(messages[0].controlId, barId);
        EXPECT_EQ(messages[0].scrollCode, c.code);
        EXPECT_EQ(windows.scrollPos(testWindow, barId), 50);
        // The thumb drawn on screen must not have moved either, not just the stored position.
        EXPECT_EQ(bar->sliderPosition(), 50);
    }
}

// Two presses within the double-click interval, as the desktop delivers
// them: the second comes as a double-click.
TEST_F(ScrollBarTest, QuickPressesAreAStepEach)
{
    const std::vector<std::pair<QStyle::SubControl, std::uint16_t>> cases = {{QStyle::SC_ScrollBarAddLine, SB_LINEDOWN},
                                                                             {QStyle::SC_ScrollBarSubPage, SB_PAGEUP}};
    for (const auto& [part, code] : cases) {
        SCOPED_TRACE(code);
        QWindow* window = bar->window()->windowHandle();
        // The clicks go to the native window instead of the widget, so that Qt itself makes the
        // second press a double-click. The point has to be converted to window coordinates for
        // that.
        QTest::mouseDClick(window, Qt::LeftButton, {}, bar->mapTo(bar->window(), centerOf(part)));
        const std::vector<Message> messages = test::pendingMessages(windows);
        ASSERT_EQ(messages.size(), 2u);
        for (const Message& message : messages)
            EXPECT_EQ(message.scrollCode, code);
    }
}

TEST_F(ScrollBarTest, AWheelNotchIsTheDesktopsLinesPerNotchAndSmallTurnsAddUp)
{
    const int perNotch = QApplication::wheelScrollLines();
    // With zero lines per notch the cases would expect no messages and pass without testing
    // anything.
    ASSERT_GT(perNotch, 0);
    struct Case {
        std::vector<int> turns;
        std::uint16_t code;
        int lines;
    };
    // The order matters, because the last two cases share one notch. Two turns of -40 add up to
    // -80 and send nothing, and the next -40 completes -120 and sends the lines of a whole notch.
    const std::vector<Case> cases = {
        {{-120}, SB_LINEDOWN, perNotch},
        {{120, 120}, SB_LINEUP, 2 * perNotch},
        {{-40, -40}, SB_LINEDOWN, 0},
        {{-40}, SB_LINEDOWN, perNotch}, // the third small turn makes the notch
    };
    for (const Case& c : cases) {
        for (int turn : c.turns) {
            const QPoint at = bar->rect().center();
            QWheelEvent wheel(at, bar->mapToGlobal(at), {}, {0, turn}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(bar, &wheel);
        }
        const std::vector<Message> messages = test::pendingMessages(windows);
        ASSERT_EQ(messages.size(), static_cast<std::size_t>(c.lines));
        for (const Message& message : messages)
            EXPECT_EQ(message.scrollCode, c.code);
        // The wheel too only requests lines; the position stays where the program put it.
        EXPECT_EQ(windows.scrollPos(testWindow, barId), 50);
    }
}

TEST_F(ScrollBarTest, AThumbDragIsShownAndReportedOnceAtRelease)
{
    const QPoint start = centerOf(QStyle::SC_ScrollBarSlider);
    const QPoint end = start + QPoint(0, 80);
    QTest::mousePress(bar, Qt::LeftButton, {}, start);
    QTest::mouseMove(bar, start + QPoint(0, 40));
    QTest::mouseMove(bar, end);
    // During the drag only the widget moves. The window system still reads 50 and nothing is
    // queued, so the program cannot see the places in between.
    EXPECT_GT(bar->sliderPosition(), 50);
    EXPECT_EQ(windows.scrollPos(testWindow, barId), 50);
    EXPECT_FALSE(windows.hasPendingMessage());
    // Taken before the release, to show that the thumb neither jumps nor falls back when the
    // button goes up.
    const int shownAtRelease = bar->sliderPosition();

    QTest::mouseRelease(bar, Qt::LeftButton, {}, end);
    EventPump events(windows);
    // The single message of the drag is read as a Thumb event, after which the stored position
    // equals the one shown at release.
    const UiEvent& event = events.pollEvent();
    EXPECT_EQ(event.message, WM_VSCROLL);
    EXPECT_EQ(event.kind, UiEventKind::Thumb);
    EXPECT_EQ(windows.scrollPos(testWindow, barId), shownAtRelease);
    EXPECT_EQ(bar->sliderPosition(), shownAtRelease);
    EXPECT_FALSE(windows.hasPendingMessage());
}

TEST_F(ScrollBarTest, ThePositionIsClampedToTheRange)
{
    EXPECT_EQ(scrollRange(windows, testWindow, barId), (std::pair{0, 100}));
    // Values outside the range end at the nearer bound, as -5 at 0 and 250 at 100, while the bound
    // 100 itself and 7 are kept.
    for (auto [set, read] : {std::pair{-5, 0}, std::pair{100, 100}, std::pair{250, 100}, std::pair{7, 7}}) {
        windows.setScrollPos(testWindow, barId, set);
        EXPECT_EQ(windows.scrollPos(testWindow, barId), read);
    }
}

} // namespace
} // namespace qen
