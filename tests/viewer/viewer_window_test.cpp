#include "viewer/viewer_window.h"

#include "platform/ansi_text.h"
#include "platform/display_text.h"
#include "platform/window_inspection.h"
#include "search/main_window_ids.h"
#include "tests/support/gui_driving.h"
#include "tests/support/message_boxes.h"
#include "tests/support/temp_tree.h"
#include "tests/viewer/viewer_script.h"
#include "viewer/find_next.h"
#include "viewer/page_model.h"
#include "viewer/viewer_ids.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace qen {
namespace {

const std::string appTitle = "Qen-Suchmaschine 2.0";
const Size screen{800, 600};

// A listing of lineCount lines "zeile i"; the lines in special hold their own text.
struct Listing {
    int lineCount = 0;
    std::map<int, std::string> special;

    std::string line(int index) const
    {
        if (index < 0 || index >= lineCount)
            return {};
        const auto found = special.find(index);
        return found != special.end() ? found->second : "zeile " + std::to_string(index);
    }
    std::string bytes() const
    {
        std::string text;
        for (int i = 0; i < lineCount; ++i)
            text += line(i) + "\r\n";
        return text;
    }
    std::string page(int first, int last) const
    {
        std::string text;
        for (int i = first; i <= last; ++i) {
            text += line(i) + "\r\n";
            if (i == lineCount - 1)
                break;
        }
        return text;
    }
};

class ViewerWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WindowSpec main;
        main.title = appTitle;
        main.frameTopLeft = {100, 100};
        main.client = {300, 120};
        ASSERT_TRUE(windows.createWindow(MAIN_WINDOW, main));
        windows.createControl(MAIN_WINDOW, {ControlClass::Button, "&OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                                   IDOK, {5, 5, 80, 24}, {}});
        windows.createControl(MAIN_WINDOW,
                              {ControlClass::Button, "&Gro\xDF-/Kleinschreibung",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, IDC_MATCH_CASE,
                               {5, 40, 200, 24}, {}});
        windows.setCheck(MAIN_WINDOW, IDC_MATCH_CASE, 1);
        windows.showWindow(MAIN_WINDOW);
    }

    std::string write(const std::string& name, const Listing& listing)
    {
        tree.file(name, listing.bytes());
        return name;
    }

    // Opens the viewer and runs the steps in it; every message box it shows
    // is answered and counted.
    void open(const std::string& term, const std::string& file, std::vector<std::function<void()>> steps,
              std::size_t expectedBoxes = 0)
    {
        const std::size_t boxesBefore = answerer ? answerer->seen().size() : 0;
        test::ViewerScript script(windows, std::move(steps));
        openViewer(windows, events, files, {appTitle, term, file, screen});
        if (answerer) {
            EXPECT_EQ(answerer->seen().size() - boxesBefore, expectedBoxes);
        }
        EXPECT_TRUE(script.finished()) << "the viewer closed before its last step";
        EXPECT_FALSE(windowExists(windows, VIEWER_WINDOW));
        EXPECT_TRUE(windowExists(windows, MAIN_WINDOW));
    }

    int findStepOfScreen() const { return findStep(pageLines()); }
    int pageLines() const
    {
        return computePageLines(screen.height, windows.textExtent(windows.systemFont(), "B[\xDCWQ").height);
    }

    std::string shownText() const { return windows.text(VIEWER_WINDOW, IDC_VIEW_TEXT); }
    std::string selectedText() const
    {
        const auto [start, end] = selection(windows, VIEWER_WINDOW, IDC_VIEW_TEXT);
        return shownText().substr(start, end - start);
    }
    int thumb() const { return windows.scrollPos(VIEWER_WINDOW, IDC_VIEW_SCROLLBAR); }

    void click(int window, int id) { QTest::mouseClick(widgetOf(windows, window, id), Qt::LeftButton); }
    std::function<void()> clicking(int window, int id)
    {
        return [this, window, id] { click(window, id); };
    }
    std::function<void()> closingViewer() { return clicking(VIEWER_WINDOW, IDC_CLOSE_VIEWER); }

    QScrollBar* scrollBar() const
    {
        return qobject_cast<QScrollBar*>(widgetOf(windows, VIEWER_WINDOW, IDC_VIEW_SCROLLBAR));
    }
    QPoint scrollBarPartCenter(QStyle::SubControl part) const
    {
        return test::scrollBarPartCenter(windows, VIEWER_WINDOW, IDC_VIEW_SCROLLBAR, part);
    }

    test::TempTree tree;
    std::optional<test::MessageBoxAnswerer> answerer{std::in_place};
    WindowSystem windows;
    EventMechanism events{windows};
    FileSystem files{{Drive{'C', tree.root(), tree.root()}}, tree.root()};
};

TEST_F(ViewerWindowTest, OpensOnThePageOfTheFirstHitWithThatLineSelected)
{
    const Listing listing{80, {{50, "50 PRINT \"Hallo\""}}};
    const std::string file = write("TEST.LST", listing);
    const int step = findStepOfScreen();
    open("PRINT", file,
         {[&] {
              EXPECT_EQ(windowTitle(windows, VIEWER_WINDOW), "Suche von PRINT in der Datei TEST.LST");
              EXPECT_EQ(shownText(), listing.page(50 - step, 50 + step));
              EXPECT_EQ(selectedText(), listing.line(50));
              EXPECT_EQ(windows.focusedControl(), (ControlRef{VIEWER_WINDOW, IDC_VIEW_TEXT}));
              EXPECT_EQ(scrollRange(windows, VIEWER_WINDOW, IDC_VIEW_SCROLLBAR), std::make_pair(0, 80));
              EXPECT_EQ(thumb(), 50);
          },
          closingViewer()});
}

TEST_F(ViewerWindowTest, PlacesItsControlsOverTheWholeScreen)
{
    const Listing listing{3, {{1, "PRINT"}}};
    const std::string file = write("TEST.LST", listing);
    struct Expected {
        int id;
        std::string text;
        Rect rect;
    };
    const int w = screen.width;
    const int h = screen.height;
    const std::vector<Expected> expected = {
        {IDC_VIEW_TEXT, listing.page(0, 2), {5, 34, w - 30, h - 60}},
        {IDC_VIEW_SCROLLBAR, "", {w - 26, 34, 18, h - 76}},
        {IDC_FIND_NEXT, "&Weitersuchen", {5, 5, 145, 24}},
        {IDC_COPY, "&Kopieren", {155, 5, 80, 24}},
        {IDC_CLOSE_VIEWER, "&Beenden", {240, 5, 80, 24}},
    };
    open("PRINT", file,
         {[&] {
              EXPECT_EQ(clientRect(windows, VIEWER_WINDOW), (Rect{0, 0, w, h}));
              // The frame starts two borders above the screen: the caption is on it.
              const Rect frame = windowRect(windows, VIEWER_WINDOW);
              EXPECT_EQ(frame.x, 0);
              EXPECT_EQ(frame.y, -2 * windows.borderHeight());
              std::vector<int> ids;
              for (const Expected& control : expected) {
                  ids.push_back(control.id);
                  EXPECT_EQ(controlRect(windows, VIEWER_WINDOW, control.id), control.rect) << control.id;
                  EXPECT_EQ(windows.text(VIEWER_WINDOW, control.id), control.text) << control.id;
                  EXPECT_EQ(windows.controlStyle(VIEWER_WINDOW, control.id) & WS_TABSTOP, 0u) << control.id;
              }
              EXPECT_EQ(windows.childIds(VIEWER_WINDOW), ids);
          },
          closingViewer()});
}


TEST_F(ViewerWindowTest, CutsALongCaptionTo240Bytes)
{
    const std::string file = write(std::string(230, 'n') + ".LST", Listing{3, {{1, "PRINT"}}});
    const std::string caption = "Suche von PRINT in der Datei " + file;
    open("PRINT", file,
         {[&] { EXPECT_EQ(windowTitle(windows, VIEWER_WINDOW), caption.substr(0, 240)); }, closingViewer()});
}

TEST_F(ViewerWindowTest, CopyPutsTheHitLineOnTheClipboardAndNothingAfterAScroll)
{
    const Listing listing{80, {{50, "50 PRINT \"Hallo\""}}};
    const std::string file = write("TEST.LST", listing);
    open("PRINT", file,
         {clicking(VIEWER_WINDOW, IDC_COPY),
          [&] {
              EXPECT_EQ(clipboardText(), listing.line(50));
              EXPECT_EQ(windows.focusedControl(), (ControlRef{VIEWER_WINDOW, IDC_VIEW_TEXT}));
              QTest::mouseClick(scrollBar(), Qt::LeftButton, {}, scrollBarPartCenter(QStyle::SC_ScrollBarAddLine));
          },
          clicking(VIEWER_WINDOW, IDC_COPY),
          [&] { EXPECT_EQ(clipboardText(), ""); },
          closingViewer()});
}

TEST_F(ViewerWindowTest, FindNextStepsToEachHitInTurn)
{
    const Listing listing{90, {{30, "PRINT 1"}, {33, "PRINT 2"}, {70, "PRINT 3"}}};
    const std::string file = write("TEST.LST", listing);
    const int step = findStepOfScreen();
    std::vector<std::function<void()>> steps;
    for (int hit : {30, 33, 70}) {
        if (!steps.empty())
            steps.push_back(clicking(VIEWER_WINDOW, IDC_FIND_NEXT));
        steps.push_back([&, hit] {
            EXPECT_EQ(shownText(), listing.page(hit - step, hit + step)) << hit;
            EXPECT_EQ(selectedText(), listing.line(hit));
            EXPECT_EQ(thumb(), hit);
        });
    }
    steps.push_back(clicking(VIEWER_WINDOW, IDC_FIND_NEXT)); // past the last hit
    steps.push_back(closingViewer());
    open("PRINT", file, std::move(steps), 1);
}

// Records what the text field showed while each modal box was open, then
// answers the box.
struct BoxWitness {
    explicit BoxWitness(const WindowSystem& windows) : windows(windows)
    {
        QObject::connect(&timer, &QTimer::timeout, [this] { look(); });
        timer.start(5);
    }
    void look()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        seen.push_back({toWindows1252(box->text()), toWindows1252(box->windowTitle()),
                        box->icon() == QMessageBox::Critical, windows.text(VIEWER_WINDOW, IDC_VIEW_TEXT)});
        box->done(QMessageBox::Ok);
    }
    struct Seen {
        std::string text;
        std::string caption;
        bool stopIcon;
        std::string fieldText;
    };
    const WindowSystem& windows;
    QTimer timer;
    std::vector<Seen> seen;
};

TEST_F(ViewerWindowTest, SaysSoWhenNoFurtherLineHoldsTheTerm)
{
    const Listing listing{40, {}};
    const std::string file = write("TEST.LST", listing);
    const int step = findStepOfScreen();
    answerer.reset();
    BoxWitness witness(windows);
    std::string lastLinesPage;
    open("PRINT", file,
         {[&] {
              lastLinesPage = shownText();
              EXPECT_EQ(lastLinesPage, listing.page(40 - step, 40 + step));
              EXPECT_EQ(selection(windows, VIEWER_WINDOW, IDC_VIEW_TEXT), std::make_pair(0, 0));
          },
          clicking(VIEWER_WINDOW, IDC_FIND_NEXT),
          [&] {
              std::string emptyLines;
              for (int i = 0; i <= 2 * step; ++i)
                  emptyLines += "\r\n";
              EXPECT_EQ(shownText(), emptyLines);
          },
          closingViewer()});
    ASSERT_EQ(witness.seen.size(), 2u);
    for (const auto& box : witness.seen) {
        EXPECT_EQ(box.text, "Suchbegriff konnte nicht gefunden werden");
        EXPECT_EQ(box.caption, appTitle);
        EXPECT_TRUE(box.stopIcon);
    }
    EXPECT_EQ(witness.seen[0].fieldText, "");
    EXPECT_EQ(witness.seen[1].fieldText, lastLinesPage);
}

TEST_F(ViewerWindowTest, ReadsTheCaseOptionAtEveryFind)
{
    const Listing listing{90, {{10, "10 PRINT A"}, {40, "40 Print B"}, {45, "45 PRINT C"}}};
    const std::string file = write("TEST.LST", listing);
    open("Print", file,
         {[&] {
              EXPECT_EQ(selectedText(), listing.line(40));
              windows.setCheck(MAIN_WINDOW, IDC_MATCH_CASE, 0);
          },
          clicking(VIEWER_WINDOW, IDC_FIND_NEXT),
          [&] { EXPECT_EQ(selectedText(), listing.line(45)); },
          closingViewer()});
}

TEST_F(ViewerWindowTest, ArrowAndTroughMoveOneStepPerPressHoweverLongItIsHeld)
{
    const Listing listing{300, {{100, "PRINT"}}};
    const std::string file = write("TEST.LST", listing);
    const int lines = pageLines();
    auto holding = [&](QStyle::SubControl part) {
        return [&, part] {
            const QPoint point = scrollBarPartCenter(part);
            QTest::mousePress(scrollBar(), Qt::LeftButton, {}, point);
            QTest::qWait(800); // long past the auto-repeat delay
            QTest::mouseRelease(scrollBar(), Qt::LeftButton, {}, point);
        };
    };
    auto showsPageAt = [&](int top) {
        return [&, top] {
            EXPECT_EQ(shownText(), listing.page(top, top + lines)) << top;
            EXPECT_EQ(thumb(), top);
        };
    };
    open("PRINT", file,
         {holding(QStyle::SC_ScrollBarAddLine), showsPageAt(101),
          holding(QStyle::SC_ScrollBarSubLine), showsPageAt(100),
          holding(QStyle::SC_ScrollBarAddPage), showsPageAt(100 + lines),
          holding(QStyle::SC_ScrollBarSubPage), showsPageAt(100),
          closingViewer()});
}

// Three lines a notch, each through line down or line up, so the wheel
// stops where the scroll bar's range ends.
TEST_F(ViewerWindowTest, TheWheelOverTheTextMovesThePageAsTheScrollBarWould)
{
    const Listing listing{300, {{298, "PRINT"}}};
    const std::string file = write("TEST.LST", listing);
    const int lines = pageLines();
    const int perNotch = QApplication::wheelScrollLines();
    auto turning = [&](int notches) {
        return [&, notches] {
            auto* field = qobject_cast<QAbstractScrollArea*>(widgetOf(windows, VIEWER_WINDOW, IDC_VIEW_TEXT));
            ASSERT_NE(field, nullptr);
            for (int i = 0; i < std::abs(notches); ++i) {
                const QPoint at = field->viewport()->rect().center();
                QWheelEvent wheel(at, field->viewport()->mapToGlobal(at), {}, {0, notches > 0 ? 120 : -120},
                                  Qt::NoButton, {}, Qt::NoScrollPhase, false);
                QApplication::sendEvent(field->viewport(), &wheel);
            }
        };
    };
    auto showsPageAt = [&](int top) {
        return [&, top] {
            std::string page; // a scroll page runs on past the end with empty lines
            for (int line = top; line <= top + lines; ++line)
                page += listing.line(line) + "\r\n";
            EXPECT_EQ(shownText(), page) << top;
            EXPECT_EQ(thumb(), top);
        };
    };
    open("PRINT", file,
         {turning(1), showsPageAt(298 - perNotch),
          turning(-3), showsPageAt(300), // the scroll bar's end: line down goes no further
          turning(1), showsPageAt(300 - perNotch),
          closingViewer()});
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
              QCoreApplication::processEvents();
              EXPECT_EQ(shownText(), findPage) << "the page followed the drag";
              QTest::mouseRelease(scrollBar(), Qt::LeftButton, {}, to);
          },
          [&] {
              const int released = thumb();
              EXPECT_GT(released, 100);
              EXPECT_EQ(shownText(), listing.page(released, released + lines));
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
    std::vector<std::function<void()>> steps(findStepOfScreen(), pressUp);
    std::string top;
    steps.push_back([&] {
        EXPECT_EQ(thumb(), 0);
        top = shownText();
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

TEST_F(ViewerWindowTest, MainWindowCommandsAreLostWhileTheViewerIsOpen)
{
    const Listing listing{80, {{50, "PRINT"}}};
    const std::string file = write("TEST.LST", listing);
    std::string page;
    open("PRINT", file,
         {[&] {
              page = shownText();
              click(MAIN_WINDOW, IDOK);
          },
          [&] {
              EXPECT_TRUE(windowExists(windows, VIEWER_WINDOW));
              EXPECT_EQ(shownText(), page);
          },
          closingViewer()});
    events.pollEvent();
    EXPECT_EQ(events.current().message, 0) << "a command of the main window was kept for later";
}

TEST_F(ViewerWindowTest, EachCloseRequestClosesOnlyTheViewer)
{
    const Listing listing{80, {{50, "PRINT"}}};
    const std::string file = write("TEST.LST", listing);
    const std::vector<std::function<void()>> closers = {
        closingViewer(),
        [&] { widgetOf(windows, VIEWER_WINDOW, 0)->close(); },
        [&] { widgetOf(windows, MAIN_WINDOW, 0)->close(); },
    };
    for (const auto& close : closers) {
        open("PRINT", file, {close});
        EXPECT_TRUE(isWindowVisible(windows, MAIN_WINDOW));
    }
}

TEST_F(ViewerWindowTest, ShowsLongLinesUnwrappedWithASidewaysScrollBar)
{
    const Listing listing{10, {{3, "PRINT " + std::string(255, 'x')}}};
    const std::string file = write("TEST.LST", listing);
    open("PRINT", file,
         {[&] {
              auto* field = qobject_cast<QAbstractScrollArea*>(widgetOf(windows, VIEWER_WINDOW, IDC_VIEW_TEXT));
              ASSERT_NE(field, nullptr);
              EXPECT_GT(field->horizontalScrollBar()->maximum(), 0);
              EXPECT_EQ(selectedText(), listing.line(3));
          },
          closingViewer()});
}

TEST_F(ViewerWindowTest, ShowsABinaryListingAndSelectsItsHit)
{
    std::string bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += static_cast<char>((i * 7919) % 256);
    const std::string hit = "\xE4\xF6\xFC PRINT \xDF";
    tree.file("BINARY.LST", bytes + "\n" + hit + "\r\n" + bytes);
    open("PRINT", "BINARY.LST", {[&] { EXPECT_EQ(selectedText(), hit); }, closingViewer()});
}

TEST_F(ViewerWindowTest, DoesNotOpenForAListingThatCannotBeRead)
{
    const std::vector<std::string> names = {"MISSING.LST", tree.directory("DIR.LST").substr(tree.root().size() + 1),
                                            tree.fifo("PIPE.LST").substr(tree.root().size() + 1)};
    for (const std::string& name : names) {
        test::ViewerScript script(windows, {});
        openViewer(windows, events, files, {appTitle, "PRINT", name, screen});
        EXPECT_FALSE(windowExists(windows, VIEWER_WINDOW)) << name;
    }
    EXPECT_TRUE(answerer->seen().empty());
}

TEST_F(ViewerWindowTest, AViewerWindowThatCannotBeCreatedEndsTheProgram)
{
    const std::string file = write("TEST.LST", Listing{3, {{1, "PRINT"}}});
    ASSERT_TRUE(windows.createWindow(VIEWER_WINDOW, {}));
    EXPECT_EXIT(
        {
            test::MessageBoxAnswerer answerer;
            openViewer(windows, events, files, {appTitle, "PRINT", file, screen});
        },
        ::testing::ExitedWithCode(256 - 12), "");
}

} // namespace
} // namespace qen
