/*
 * Checks the viewer window as a whole: what it shows on opening, where its controls lie, how it
 * closes, and what happens when the listing cannot be read or the window cannot be created. Most
 * tests go through the fixture's open, which also checks that the script ran to its end, that the
 * viewer is gone and that the opener still exists. The last two call openViewer directly, because
 * there no viewer comes up to run steps in.
 */
#include "tests/viewer/viewer_window_fixture.h"

#include <QAbstractScrollArea>

namespace qen::test {
namespace {

TEST_F(ViewerWindowTest, OpensOnThePageOfTheFirstHitWithThatLineSelected)
{
    const Listing listing{80, {{50, "50 PRINT \"Hallo\""}}};
    const std::string file = write("TEST.LST", listing);
    const int step = findStepOfScreen();
    open("PRINT", file,
         {[&] {
              EXPECT_EQ(windowTitle(windows, VIEWER_WINDOW), "Suche von PRINT in der Datei TEST.LST");
              EXPECT_EQ(linesOfPage(shownText()), listing.lines(50 - step, 50 + step));
              EXPECT_EQ(selectedText(), listing.line(50));
              EXPECT_EQ(windows.focusedControl(), (ControlRef{VIEWER_WINDOW, IDC_VIEW_TEXT}));
              // The range ends at the line count, one past the last index 79, so the thumb can
              // stand below the last line.
              EXPECT_EQ(scrollRange(windows, VIEWER_WINDOW, IDC_VIEW_SCROLLBAR), std::make_pair(0, 80));
              EXPECT_EQ(thumb(), 50);
          },
          closingViewer()});
}

TEST_F(ViewerWindowTest, PlacesItsControlsOverTheWholeScreen)
{
    // Three lines are fewer than a page holds, so the page is cut at both ends of the listing and
    // the text field shows all of it.
    const Listing listing{3, {{1, "PRINT"}}};
    const std::string file = write("TEST.LST", listing);
    struct Expected {
        int id;
        std::string text;
        Rect rect;
    };
    const int w = screen.width;
    const int h = screen.height;
    // The order matters as well: the ids are collected in it and compared with the order of the
    // window's children. For the 800 by 600 screen the text field comes to 770 by 540 and the
    // scroll bar to x 774 and height 524.
    const std::vector<Expected> expected = {
        {IDC_VIEW_TEXT, "zeile 0\r\nPRINT\r\nzeile 2\r\n", {5, 34, w - 30, h - 60}},
        {IDC_VIEW_SCROLLBAR, "", {w - 26, 34, 18, h - 76}},
        {IDC_FIND_NEXT, "&Weitersuchen", {5, 5, 145, 24}},
        {IDC_COPY, "&Kopieren", {155, 5, 80, 24}},
        {IDC_CLOSE_VIEWER, "&Beenden", {240, 5, 80, 24}},
    };
    open("PRINT", file,
         {[&] {
              EXPECT_EQ(clientRect(windows, VIEWER_WINDOW), (Rect{0, 0, w, h}));
              // The frame's own top border lies above the screen, whatever
              // border the desktop draws (here one without caption).
              const Rect frame = windowRect(windows, VIEWER_WINDOW);
              const QWidget* window = widgetOf(windows, VIEWER_WINDOW, 0);
              // geometry leaves the frame out and frameGeometry includes it, so the difference in
              // x is the width of the left border.
              const int border = window->geometry().x() - window->frameGeometry().x();
              EXPECT_EQ(frame.x, 0);
              EXPECT_EQ(frame.y, -border);
              std::vector<int> ids;
              for (const Expected& control : expected) {
                  ids.push_back(control.id);
                  EXPECT_EQ(controlRect(windows, VIEWER_WINDOW, control.id), control.rect) << control.id;
                  EXPECT_EQ(windows.text(VIEWER_WINDOW, control.id), control.text) << control.id;
                  // No control is a tab stop.
                  EXPECT_EQ(windows.controlStyle(VIEWER_WINDOW, control.id) & WS_TABSTOP, 0u) << control.id;
              }
              EXPECT_EQ(windows.childIds(VIEWER_WINDOW), ids);
          },
          closingViewer()});
}

TEST_F(ViewerWindowTest, CutsALongCaptionTo240Bytes)
{
    // The name has 234 bytes. With the 29 bytes before it the caption would have 263, so the cut
    // at 240 falls inside the name and leaves 211 of its letters.
    const std::string file = write(std::string(230, 'n') + ".LST", Listing{3, {{1, "PRINT"}}});
    const std::string caption = "Suche von PRINT in der Datei " + file;
    open("PRINT", file,
         {[&] { EXPECT_EQ(windowTitle(windows, VIEWER_WINDOW), caption.substr(0, 240)); }, closingViewer()});
}

TEST_F(ViewerWindowTest, MainWindowCommandsAreLostWhileTheViewerIsOpen)
{
    const Listing listing{80, {{50, "PRINT"}}};
    const std::string file = write("TEST.LST", listing);
    std::string page;
    open("PRINT", file,
         {[&] {
              // Kept so that the next step can tell whether the opener's command had any effect on
              // the viewer.
              page = shownText();
              click(OPENER_WINDOW, IDOK);
          },
          [&] {
              EXPECT_TRUE(windowExists(windows, VIEWER_WINDOW));
              EXPECT_EQ(shownText(), page);
          },
          closingViewer()});
    // Polled after the viewer has closed: message 0 means that the click on OK left nothing in the
    // queue for the opener's own loop.
    EXPECT_EQ(events.pollEvent().message, 0) << "a command of the main window was kept for later";
}

TEST_F(ViewerWindowTest, EachCloseRequestClosesOnlyTheViewer)
{
    const Listing listing{80, {{50, "PRINT"}}};
    const std::string file = write("TEST.LST", listing);
    // The last closer asks the opener to close, and even that may end only the viewer. The lambdas
    // look the widgets up when they run, because each pass of the loop opens a new viewer window.
    const std::vector<std::function<void()>> closers = {
        closingViewer(),
        [&] { widgetOf(windows, VIEWER_WINDOW, 0)->close(); },
        [&] { widgetOf(windows, OPENER_WINDOW, 0)->close(); },
    };
    for (const auto& close : closers) {
        open("PRINT", file, {close});
        // The fixture has already checked that the opener exists; it must also still be shown.
        EXPECT_TRUE(isWindowVisible(windows, OPENER_WINDOW));
    }
}

TEST_F(ViewerWindowTest, ShowsLongLinesUnwrappedWithASidewaysScrollBar)
{
    // The line is 6 + 255 = 261 characters long, the most a stored line holds before it is split,
    // so it stays in one piece.
    const Listing listing{10, {{3, "PRINT " + std::string(255, 'x')}}};
    const std::string file = write("TEST.LST", listing);
    open("PRINT", file,
         {[&] {
              auto* field = qobject_cast<QAbstractScrollArea*>(widgetOf(windows, VIEWER_WINDOW, IDC_VIEW_TEXT));
              ASSERT_NE(field, nullptr);
              // A maximum above 0 means that the text is wider than the field; wrapped lines would
              // leave nothing to scroll sideways.
              EXPECT_GT(field->horizontalScrollBar()->maximum(), 0);
              EXPECT_EQ(selectedText(), listing.line(3));
          },
          closingViewer()});
}

TEST_F(ViewerWindowTest, ShowsABinaryListingAndSelectsItsHit)
{
    std::string bytes;
    // 7919 is odd, so any 256 bytes in a row take each byte value once, zero bytes, line ends and
    // Ctrl-Z among them. Each byte is 239 more than the one before, modulo 256, so the filler can
    // never spell PRINT by chance.
    for (int i = 0; i < 3000; ++i)
        bytes += static_cast<char>((i * 7919) % 256);
    const std::string hit = "\xE4\xF6\xFC PRINT \xDF";
    // The line feed before the hit gives it a line of its own, which lets the selection be
    // compared with it exactly.
    tree.file("BINARY.LST", bytes + "\n" + hit + "\r\n" + bytes);
    open("PRINT", "BINARY.LST", {[&] { EXPECT_EQ(selectedText(), hit); }, closingViewer()});
}

TEST_F(ViewerWindowTest, DoesNotOpenForAListingThatCannotBeRead)
{
    // The tree returns full paths, while the viewer is given names relative to its root, so the
    // root and the separator after it are cut off.
    const std::vector<std::string> names = {"MISSING.LST", tree.directory("DIR.LST").substr(tree.root().size() + 1),
                                            tree.fifo("PIPE.LST").substr(tree.root().size() + 1)};
    for (const std::string& name : names) {
        ViewerScript script(windows, VIEWER_WINDOW, {});
        openViewer(windows, events, files, request("PRINT", name));
        EXPECT_FALSE(windowExists(windows, VIEWER_WINDOW)) << name;
    }
    // None of the three refusals may show a message box.
    EXPECT_TRUE(answerer->seen().empty());
}

TEST_F(ViewerWindowTest, AViewerWindowThatCannotBeCreatedEndsTheProgram)
{
    const std::string file = write("TEST.LST", Listing{3, {{1, "PRINT"}}});
    // Takes the viewer's window id beforehand, so that openViewer fails to create its own window.
    ASSERT_TRUE(windows.createWindow(VIEWER_WINDOW, {}));
    // The block runs in a child process, so the exit does not end the test program. The answerer
    // is created inside it to serve the child's boxes.
    EXPECT_EXIT(
        {
            test::MessageBoxAnswerer answerer;
            openViewer(windows, events, files, request("PRINT", file));
        },
        ::testing::ExitedWithCode(256 - 12), "");
}

} // namespace
} // namespace qen::test
