/*
 * Runs the file viewer on top of the main window and checks what both windows do while it is open
 * and after it closes. A test first calls findListing, which leaves one result selected, and then
 * viewWith, which clicks the view button and runs the given steps inside the viewer. The last step
 * has to close the viewer, because viewWith expects its window to be gone. What a step left behind
 * in the main window, the message boxes or the quit flag is checked after viewWith returns.
 */
#include "tests/app/program_fixture.h"
#include "tests/support/viewer_script.h"
#include "viewer/find_next.h"
#include "viewer/page_model.h"
#include "viewer/viewer_ids.h"

#include <unistd.h>

namespace qen::test {
namespace {

// "zeile i" on every line but the hits, which hold the search term.
std::string listingWithHitsAt(int lineCount, const std::vector<int>& hits)
{
    std::string bytes;
    for (int i = 0; i < lineCount; ++i) {
        const bool hit = std::find(hits.begin(), hits.end(), i) != hits.end();
        // Only the hit lines contain PRINT, so a search for it stops nowhere else. With hits {60,
        // 63}, index 60 gives 60 PRINT "Hallo" and index 61 gives zeile 61, each ended by CR LF.
        bytes += (hit ? std::to_string(i) + " PRINT \"Hallo\"" : "zeile " + std::to_string(i)) + "\r\n";
    }
    return bytes;
}

class ViewerFromMainWindow : public ProgramTest {
protected:
    // Searches for term and selects the one hit of the result list.
    void findListing(const std::string& name, const std::string& bytes, const std::string& term)
    {
        tree.file(name, bytes);
        startProgram();
        searchByEnter(term);
        // A failed ASSERT leaves only this helper, not the test that called it. The check also
        // makes sure that row 0, clicked next, is the listing just written.
        ASSERT_EQ(listEntries(IDC_RESULTS), std::vector<std::string>{name});
        clickListEntry(windows(), MAIN_WINDOW, IDC_RESULTS, 0);
        runQueuedTurns();
    }

    // "&Datei ansehen", with the steps run inside the viewer; true when the
    // program goes on afterwards.
    bool viewWith(std::vector<std::function<void()>> steps)
    {
        // The script has to be in place before the click, since its steps run while the viewer is
        // open and the checks below already expect it closed.
        ViewerScript script(windows(), VIEWER_WINDOW, std::move(steps));
        clickControl(windows(), MAIN_WINDOW, IDC_VIEW_FILE);
        const bool running = runQueuedTurns();
        EXPECT_TRUE(script.finished()) << "the viewer did not run every step";
        EXPECT_FALSE(windowExists(windows(), VIEWER_WINDOW));
        return running;
    }

    std::string shownText() { return windows().text(VIEWER_WINDOW, IDC_VIEW_TEXT); }
    std::string selectedText()
    {
        // The selection comes as a start and an end offset, while substr wants a length. Both are
        // used as byte positions in the shown text.
        const auto [start, end] = selection(windows(), VIEWER_WINDOW, IDC_VIEW_TEXT);
        return shownText().substr(start, end - start);
    }
    std::function<void()> clicking(int window, int id)
    {
        // Window and id are captured by value because the step runs long after this call has
        // returned.
        return [this, window, id] { clickControl(windows(), window, id); };
    }
};

TEST_F(ViewerFromMainWindow, ViewOpensOnTheFirstHitCopiesItAndStepsToTheNext)
{
    findListing("TEST.LST", listingWithHitsAt(120, {60, 63}), "PRINT");
    const std::string firstHit = "60 PRINT \"Hallo\"";
    const std::string secondHit = "63 PRINT \"Hallo\"";
    EXPECT_TRUE(viewWith({
        [&] {
            EXPECT_EQ(windowTitle(windows(), VIEWER_WINDOW), "Suche von PRINT in der Datei TEST.LST");
            // Nothing has been clicked in the viewer yet, so opening it must itself select the
            // hit, without its line end.
            EXPECT_EQ(selectedText(), firstHit);
            EXPECT_NE(shownText().find("zeile 59\r\n" + firstHit + "\r\nzeile 61\r\n"), std::string::npos);
        },
        clicking(VIEWER_WINDOW, IDC_COPY),
        [&] { EXPECT_EQ(clipboardText(), firstHit); },
        clicking(VIEWER_WINDOW, IDC_FIND_NEXT),
        [&] { EXPECT_EQ(selectedText(), secondHit); },
        clicking(VIEWER_WINDOW, IDC_CLOSE_VIEWER),
    }));
    EXPECT_TRUE(boxes.seen().empty());
    EXPECT_FALSE(state().quitRequested);
}

TEST_F(ViewerFromMainWindow, MainWindowCommandsWhileTheViewerIsOpenAreLost)
{
    findListing("TEST.LST", listingWithHitsAt(40, {10}), "PRINT");
    // Taken before the viewer opens, so that a search started from the main window would show up
    // as a changed status.
    const std::string statusBefore = status();
    EXPECT_TRUE(viewWith({
        [&] {
            // A search now would find nothing.
            ASSERT_EQ(::unlink(tree.path("TEST.LST").c_str()), 0);
            clickControl(windows(), MAIN_WINDOW, IDOK);
        },
        clicking(MAIN_WINDOW, IDCANCEL),
        [&] { EXPECT_TRUE(windowExists(windows(), VIEWER_WINDOW)); },
        clicking(VIEWER_WINDOW, IDC_CLOSE_VIEWER),
    }));
    EXPECT_EQ(status(), statusBefore);
    EXPECT_FALSE(state().quitRequested);
    EXPECT_TRUE(isWindowVisible(windows(), MAIN_WINDOW));
}

TEST_F(ViewerFromMainWindow, EachCloseRequestEndsOnlyTheViewer)
{
    findListing("TEST.LST", listingWithHitsAt(40, {10}), "PRINT");
    // Besides the viewer's own button these are a close of either window and Alt+F4. Closing the
    // main window while the viewer is open also has to end just the viewer.
    const std::vector<std::function<void()>> closers = {
        clicking(VIEWER_WINDOW, IDC_CLOSE_VIEWER),
        [&] { widgetOf(windows(), VIEWER_WINDOW, 0)->close(); },
        [&] { widgetOf(windows(), MAIN_WINDOW, 0)->close(); },
        [&] { pressKey(windows(), VIEWER_WINDOW, Qt::Key_F4, Qt::AltModifier); },
    };
    for (const auto& close : closers) {
        // The closer is the only step, and viewWith itself checks that the viewer is gone. The
        // selected result is used again on each round without a new search.
        EXPECT_TRUE(viewWith({close}));
        EXPECT_FALSE(state().quitRequested);
        EXPECT_TRUE(isWindowVisible(windows(), MAIN_WINDOW));
    }
    searchByEnter("PRINT");
    EXPECT_EQ(listEntries(IDC_RESULTS), std::vector<std::string>{"TEST.LST"});
}

TEST_F(ViewerFromMainWindow, FindNextTakesTheCaseBoxAsItIsThen)
{
    std::string bytes;
    for (int i = 0; i < 90; ++i)
        bytes += (i == 40 ? "40 Print B" : i == 45 ? "45 PRINT C" : "zeile " + std::to_string(i)) + "\r\n";
    findListing("TEST.LST", bytes, "Print");
    EXPECT_TRUE(viewWith({
        [&] {
            EXPECT_EQ(selectedText(), "40 Print B");
            // This click clears the box, as the check at the end shows. Find Next can then reach
            // 45 PRINT C, which a case-sensitive search for Print would pass over.
            clickControl(windows(), MAIN_WINDOW, IDC_MATCH_CASE);
        },
        clicking(VIEWER_WINDOW, IDC_FIND_NEXT),
        [&] { EXPECT_EQ(selectedText(), "45 PRINT C"); },
        clicking(VIEWER_WINDOW, IDC_CLOSE_VIEWER),
    }));
    EXPECT_EQ(windows().checkState(MAIN_WINDOW, IDC_MATCH_CASE), 0);
}

// A listing saved as UTF-8 opens on the line the search found, and the
// caption shows the term as it was typed.
TEST_F(ViewerFromMainWindow, AUtf8ListingOpensOnItsHit)
{
    // The literals are split after \x9F because a hex escape takes in every hex digit that
    // follows, and the letter e would count as one.
    std::string bytes;
    // clang-format off
    for (int i = 0; i < 60; ++i)
        bytes += (i == 30 ? "30 PRINT \"Gr\xC3\xB6\xC3\x9F" "e \xC5\x81\"" : "zeile " + std::to_string(i)) + "\r\n";
    findListing("U.LST", bytes, "Gr\xC3\xB6\xC3\x9F" "e \xC5\x81");
    // clang-format on
    EXPECT_TRUE(viewWith({
        [&] {
            // clang-format off
            EXPECT_EQ(windowTitle(windows(), VIEWER_WINDOW), "Suche von Gr\xC3\xB6\xC3\x9F" "e \xC5\x81 in der Datei U.LST");
            EXPECT_EQ(selectedText(), "30 PRINT \"Gr\xC3\xB6\xC3\x9F" "e \xC5\x81\"");
            // clang-format on
        },
        clicking(VIEWER_WINDOW, IDC_CLOSE_VIEWER),
    }));
    EXPECT_TRUE(boxes.seen().empty());
}

TEST_F(ViewerFromMainWindow, FindNextPastTheLastHitSaysSo)
{
    findListing("TEST.LST", listingWithHitsAt(40, {5}), "PRINT");
    EXPECT_TRUE(viewWith({clicking(VIEWER_WINDOW, IDC_FIND_NEXT), clicking(VIEWER_WINDOW, IDC_CLOSE_VIEWER)}));
    // Asserted, not just expected, because the lines below read the first box.
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].text, "Suchbegriff konnte nicht gefunden werden");
    EXPECT_EQ(boxes.seen()[0].caption, "Qen-Suchmaschine 2.0");
    EXPECT_TRUE(boxes.seen()[0].stopIcon);
}

} // namespace
} // namespace qen::test
