// Input typed faster than the program answers it is handled in the order it
// came, one command at a time.

#include "tests/app/program_fixture.h"

#include <QElapsedTimer>

namespace qen::test {
namespace {

class InputOrderTest : public ProgramTest {
protected:
    // Runs the main loop until a search has told its outcome in the status
    // line; false when none did before the wait's limit.
    bool runUntilASearchEnded()
    {
        QElapsedTimer waited;
        waited.start();
        while (status().find("Gefunden") == std::string::npos && waited.elapsed() < messageWaitLimitMs)
            if (waitForMessage(windows(), 100))
                program->runOneTurn();
        return status().find("Gefunden") != std::string::npos;
    }
};

// Alt+U and Enter back to back: the search that Enter starts sees the box
// that Alt+U has just checked, and walks the subdirectories.
TEST_F(InputOrderTest, ASearchRightAfterAMnemonicSeesTheBoxItChecked)
{
    tree.file("A.LST", "10 PRINT\r\n");
    tree.file("SUB/B.LST", "10 PRINT\r\n");
    startProgram();
    typeSearchText("PRINT");
    queueKey(windows(), MAIN_WINDOW, Qt::Key_U, Qt::AltModifier);
    queueKey(windows(), MAIN_WINDOW, Qt::Key_Return);
    ASSERT_TRUE(runUntilASearchEnded());
    EXPECT_EQ(windows().checkState(MAIN_WINDOW, IDC_SUBDIRECTORIES), 1);
    EXPECT_EQ(listEntries(IDC_RESULTS), (std::vector<std::string>{tree.path("A.LST"), tree.path("SUB/B.LST")}));
    processEventsFor(300); // longer than an animated click
    EXPECT_TRUE(runQueuedTurns());
    EXPECT_EQ(windows().checkState(MAIN_WINDOW, IDC_SUBDIRECTORIES), 1);
}

// Alt+G queued right behind "&OK": the walk's queued input is drained while
// the window is still enabled, so the key toggles the case box, and the walk
// searches as the box then says, though it was under way already.
TEST_F(InputOrderTest, AWalkSearchesWithTheCaseBoxAsTheQueuedInputLeftIt)
{
    tree.file("SUB/KLEIN.LST", "10 print\r\n");
    for (const bool matchCaseBefore : {true, false}) {
        startProgram();
        setChecked(IDC_SUBDIRECTORIES, true);
        setChecked(IDC_MATCH_CASE, matchCaseBefore);
        typeSearchText("PRINT");
        clickControl(windows(), MAIN_WINDOW, IDOK);
        queueKey(windows(), MAIN_WINDOW, Qt::Key_G, Qt::AltModifier);
        ASSERT_TRUE(runUntilASearchEnded());
        EXPECT_EQ(windows().checkState(MAIN_WINDOW, IDC_MATCH_CASE), matchCaseBefore ? 0 : 1);
        const std::vector<std::string> expected = matchCaseBefore ? std::vector<std::string>{tree.path("SUB/KLEIN.LST")}
                                                                  : std::vector<std::string>{};
        EXPECT_EQ(listEntries(IDC_RESULTS), expected) << "case matched before: " << matchCaseBefore;
        program->end();
    }
}

} // namespace
} // namespace qen::test
