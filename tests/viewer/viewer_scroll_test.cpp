/*
 * Drives the viewer's scroll bar and wheel with synthetic mouse events and checks the page and the
 * thumb after each. Steps that act and steps that check are built by small lambdas and handed to
 * open, which runs them in order inside the viewer's loop. They look up the widgets and positions
 * only when they run, because the viewer's controls do not exist before. The expected pages come
 * from the same Listing that was written to the file.
 */
#include "tests/viewer/viewer_window_fixture.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QWheelEvent>

namespace qen::test {
namespace {

TEST_F(ViewerWindowTest, ArrowAndTroughMoveOneStepPerPressHoweverLongItIsHeld)
{
    const Listing listing{300, {{100, "PRINT"}}};
    const std::string file = write("TEST.LST", listing);
    const int lines = pageLines();
    auto holding = [&](QStyle::SubControl part) {
        // The part is copied into the step, since the parameter is gone by the time the step runs.
        return [&, part] {
            const QPoint point = scrollBarPartCenter(part);
            QTest::mousePress(scrollBar(), Qt::LeftButton, {}, point);
            processEventsFor(800); // long past the auto-repeat delay
            QTest::mouseRelease(scrollBar(), Qt::LeftButton, {}, point);
        };
    };
    auto showsPageAt = [&](int top) {
        return [&, top] {
            // A scroll page starts at the thumb's line, unlike a find page, which has the hit in
            // its middle.
            EXPECT_EQ(linesOfPage(shownText()), listing.lines(top, top + lines)) << top;
            EXPECT_EQ(thumb(), top);
        };
    };
    open("PRINT", file,
         {holding(QStyle::SC_ScrollBarAddLine), showsPageAt(101), holding(QStyle::SC_ScrollBarSubLine),
          showsPageAt(100), holding(QStyle::SC_ScrollBarAddPage), showsPageAt(100 + lines),
          holding(QStyle::SC_ScrollBarSubPage), showsPageAt(100), closingViewer()});
}

// Three lines a notch, each through line down or line up, so the wheel
// stops where the scroll bar's range ends.
TEST_F(ViewerWindowTest, TheWheelOverTheTextMovesThePageAsTheScrollBarWould)
{
    // The hit lies two lines before the scroll bar's end at 300, so a few notches are enough to
    // run into it.
    const Listing listing{300, {{298, "PRINT"}}};
    const std::string file = write("TEST.LST", listing);
    const int lines = pageLines();
    // Taken from Qt, so the expected positions follow the setting in force.
    const int perNotch = QApplication::wheelScrollLines();
    auto turning = [&](int notches) {
        return [&, notches] {
            auto* field = qobject_cast<QAbstractScrollArea*>(widgetOf(windows, VIEWER_WINDOW, IDC_VIEW_TEXT));
            // A failed assertion leaves only this step; the later ones still run and close the
            // viewer.
            ASSERT_NE(field, nullptr);
            for (int i = 0; i < std::abs(notches); ++i) {
                const QPoint at = field->viewport()->rect().center();
                // Qt counts a wheel turn in eighths of a degree, 120 for one notch of 15 degrees;
                // a positive value scrolls up.
                QWheelEvent wheel(at, field->viewport()->mapToGlobal(at), {}, {0, notches > 0 ? 120 : -120},
                                  Qt::NoButton, {}, Qt::NoScrollPhase, false);
                // Sent and not posted: the event lives on the stack and has to be handled before
                // this call returns.
                QApplication::sendEvent(field->viewport(), &wheel);
            }
        };
    };
    auto showsPageAt = [&](int top) {
        return [&, top] {
            // A scroll page runs on past the end with empty lines.
            EXPECT_EQ(linesOfPage(shownText()), listing.lines(top, top + lines)) << top;
            EXPECT_EQ(thumb(), top);
        };
    };
    // With three lines a notch the first turn goes from 298 to 295. Three notches down would reach
    // 304 but stop at 300, and one notch up from there gives 297.
    open("PRINT", file,
         {turning(1), showsPageAt(298 - perNotch), turning(-3),
          showsPageAt(300), // the scroll bar's end: line down goes no further
          turning(1), showsPageAt(300 - perNotch), closingViewer()});
}

TEST_F(ViewerWindowTest, ThumbMovesThePageOnceAtReleaseAndStaysThere)
{
    const Listing listing{300, {{100, "PRINT"}}};
    const std::string file = write("TEST.LST", listing);
    const int lines = pageLines();
    std::string findPage;
    open("PRINT", file,
         {[&] {
              findPage = shownText();
              const QPoint from = scrollBarPartCenter(QStyle::SC_ScrollBarSlider);
              const QPoint to = from + QPoint(0, scrollBar()->height() / 4);
              QTest::mousePress(scrollBar(), Qt::LeftButton, {}, from);
              QTest::mouseMove(scrollBar(), from + QPoint(0, 10));
              QTest::mouseMove(scrollBar(), to);
              // Lets anything still queued by the moves run first, so that a page change caused by
              // the drag would be visible to the check.
              QCoreApplication::processEvents();
              EXPECT_EQ(shownText(), findPage) << "the page followed the drag";
              QTest::mouseRelease(scrollBar(), Qt::LeftButton, {}, to);
          },
          [&] {
              // Where the thumb ends up depends on the style's measurements, so the test reads the
              // position back and demands only that it lies below the start and that the page
              // agrees with it.
              const int released = thumb();
              EXPECT_GT(released, 100);
              EXPECT_EQ(linesOfPage(shownText()), listing.lines(released, released + lines));
          },
          closingViewer()});
}

TEST_F(ViewerWindowTest, LineUpAtTheTopChangesNothing)
{
    const Listing listing{300, {{5, "PRINT"}}};
    const std::string file = write("TEST.LST", listing);
    auto pressUp = [&] {
        QTest::mouseClick(scrollBar(), Qt::LeftButton, {}, scrollBarPartCenter(QStyle::SC_ScrollBarSubLine));
    };
    // As many presses as the find step has lines. Five take the thumb from the hit to 0 and
    // further ones are refused; the next step confirms that the top was reached.
    std::vector<std::function<void()>> steps(findStepOfScreen(), pressUp);
    std::string top;
    steps.push_back([&] {
        EXPECT_EQ(thumb(), 0);
        top = shownText();
        // A selection and a focus that scrolling would not leave behind. They survive the next
        // press only if it touches neither the text nor the focus.
        windows.setSelection(VIEWER_WINDOW, IDC_VIEW_TEXT, 2, 5);
        windows.setFocus(VIEWER_WINDOW, IDC_FIND_NEXT);
    });
    steps.push_back(pressUp);
    steps.push_back([&] {
        EXPECT_EQ(shownText(), top);
        EXPECT_EQ(selection(windows, VIEWER_WINDOW, IDC_VIEW_TEXT), std::make_pair(2, 5));
        EXPECT_EQ(windows.focusedControl(), (ControlRef{VIEWER_WINDOW, IDC_FIND_NEXT}));
    });
    steps.push_back(closingViewer());
    open("PRINT", file, std::move(steps));
}

} // namespace
} // namespace qen::test
