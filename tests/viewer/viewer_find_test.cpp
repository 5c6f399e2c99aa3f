/*
 * Drives the viewer's find and copy commands through real button clicks. Each test writes a
 * listing and passes open a list of steps, which run in the viewer's loop while it is open: clicks
 * alternate with checks of the page, the selection, the thumb or the clipboard. The first find
 * takes place as the viewer opens, so the first step already sees its result. The case option is a
 * fixture member that the request reads through a callback.
 */
#include "tests/viewer/viewer_window_fixture.h"

#include "platform/display_text.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace qen::test {
namespace {

TEST_F(ViewerWindowTest, CopyPutsTheHitLineOnTheClipboardAndNothingAfterAScroll)
{
    const Listing listing{80, {{50, "50 PRINT \"Hallo\""}}};
    const std::string file = write("TEST.LST", listing);
    open("PRINT", file,
         {clicking(VIEWER_WINDOW, IDC_COPY),
          [&] {
              EXPECT_EQ(clipboardText(), listing.line(50));
              // The click on the copy button must not keep the focus; it belongs to the text field
              // again afterwards.
              EXPECT_EQ(windows.focusedControl(), (ControlRef{VIEWER_WINDOW, IDC_VIEW_TEXT}));
              // Scrolling replaces the page and leaves nothing selected, so the second copy is
              // expected to put an empty text on the clipboard.
              QTest::mouseClick(scrollBar(), Qt::LeftButton, {}, scrollBarPartCenter(QStyle::SC_ScrollBarAddLine));
          },
          clicking(VIEWER_WINDOW, IDC_COPY), [&] { EXPECT_EQ(clipboardText(), ""); }, closingViewer()});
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
        // The hit is captured by value because the loop variable is gone when the step runs. The
        // listing and the step width may be captured by reference, as open returns before they go
        // out of scope.
        steps.push_back([&, hit] {
            // A find page has the hit in its middle, 2 * step + 1 lines in all, while the thumb
            // stands on the hit and not on the page's top line.
            EXPECT_EQ(linesOfPage(shownText()), listing.lines(hit - step, hit + step)) << hit;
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
        // A modal box runs its own event loop, which keeps the script from going on but still
        // fires timers. Polling from a timer therefore reaches the box while it is open.
        QObject::connect(&timer, &QTimer::timeout, [this] { look(); });
        timer.start(5);
    }
    void look()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        // Everything is recorded before the box is answered, because the viewer continues once it
        // is closed and may change the field.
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
    // Held by reference, so the window system must outlive the witness.
    const WindowSystem& windows;
    QTimer timer;
    std::vector<Seen> seen;
};

TEST_F(ViewerWindowTest, SaysSoWhenNoFurtherLineHoldsTheTerm)
{
    const Listing listing{40, {}};
    const std::string file = write("TEST.LST", listing);
    const int step = findStepOfScreen();
    // The fixture's answerer would otherwise compete for the boxes. Without it open skips its
    // count of boxes, so the test counts them itself at the end.
    answerer.reset();
    // Must exist before open is called, since the first box already appears while the viewer is
    // opening.
    BoxWitness witness(windows);
    std::string lastLinesPage;
    open("PRINT", file,
         {[&] {
              lastLinesPage = shownText();
              // A find page ends with the listing's last line.
              EXPECT_EQ(linesOfPage(lastLinesPage), listing.lines(40 - step, 39));
              // No line was hit, so nothing is selected.
              EXPECT_EQ(selection(windows, VIEWER_WINDOW, IDC_VIEW_TEXT), std::make_pair(0, 0));
          },
          clicking(VIEWER_WINDOW, IDC_FIND_NEXT),
          [&] {
              std::string emptyLines;
              // The bounds give 2 * step + 1 empty lines, the length of a full find page.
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
    // The first box came before any page was put in the field, the second while the page of the
    // first find was still there.
    EXPECT_EQ(witness.seen[0].fieldText, "");
    EXPECT_EQ(witness.seen[1].fieldText, lastLinesPage);
}

// The lines the search finds: a UTF-8 line by what it shows, a Windows-1252
// line by its bytes, either case ignored by the one rule.
TEST_F(ViewerWindowTest, FindsATermInUtf8AndWindows1252LinesAlike)
{
    // clang-format off
    const Listing listing{90, {{20, "20 PRINT \"Gr\xC3\xB6\xC3\x9F" "e\""}, {30, "30 PRINT \"Gr\xC3\xA3\xC2\xB6\""},
                               {50, "50 PRINT \"GR\xD6\xDF" "E\""}, {60, "60 PRINT \"\xC5\x81\""}}};
    // clang-format on
    const std::string file = write("TEST.LST", listing);
    matchCase = false;
    // clang-format off
    open("GRößE", file,
         {[&] { EXPECT_EQ(selectedText(), listing.line(20)); },
          clicking(VIEWER_WINDOW, IDC_FIND_NEXT),
          [&] { EXPECT_EQ(selectedText(), listing.line(50)); },
          closingViewer()});
    // clang-format on
    open("Ł", file, {[&] { EXPECT_EQ(selectedText(), listing.line(60)); }, closingViewer()});
}

TEST_F(ViewerWindowTest, ReadsTheCaseOptionAtEveryFind)
{
    const Listing listing{90, {{10, "10 PRINT A"}, {40, "40 Print B"}, {45, "45 PRINT C"}}};
    const std::string file = write("TEST.LST", listing);
    open("Print", file,
         {[&] {
              EXPECT_EQ(selectedText(), listing.line(40));
              matchCase = false;
          },
          clicking(VIEWER_WINDOW, IDC_FIND_NEXT), [&] { EXPECT_EQ(selectedText(), listing.line(45)); },
          closingViewer()});
}

} // namespace
} // namespace qen::test
