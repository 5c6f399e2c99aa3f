/*
 * Double-clicks entries of the directory and drive lists and compares the program's current
 * directory with what the window then lists. The tree is built before the program starts, and a
 * test adds its own files or a second drive before it calls startProgram. From then on input goes
 * through the window, and the double-click helper runs the main loop on what was queued before it
 * returns, so the expectations see the finished change. Listing names and contents differ between
 * directories, so a wrong directory or an unwanted search shows in the lists.
 */
#include "tests/app/program_fixture.h"

#include <QDir>

namespace qen::test {
namespace {

class NavigationTest : public ProgramTest {
protected:
    // Leaves the program unstarted, so a test can still add files and choose the start directory
    // and the drive table.
    void SetUp() override
    {
        tree.file("OBEN.LST", "10 PRINT\r\n");
        tree.file("QB/EINS.LST", "10 PRINT\r\n");
        tree.file("QB/ZWEI.LST", "10 END\r\n");
        // DEMO is made first, yet the tests expect [ALT] before [DEMO] in the list.
        tree.directory("QB/DEMO");
        tree.directory("QB/ALT");
    }

    // Asks the program's file system and not the window, so a list that lags behind the real
    // directory is noticed.
    std::string currentDirectory() { return program->files().currentDirectory(); }
};

TEST_F(NavigationTest, DoubleClickOnASubdirectoryEntersItAndParentLeavesIt)
{
    startProgram();
    doubleClickEntry(IDC_DIRECTORIES, "[QB]");
    EXPECT_EQ(currentDirectory(), tree.path("QB"));
    EXPECT_EQ(listEntries(IDC_DIRECTORIES), (std::vector<std::string>{"[..]", "[ALT]", "[DEMO]"}));
    EXPECT_EQ(listEntries(IDC_LISTINGS), (std::vector<std::string>{"EINS.LST", "ZWEI.LST"}));
    EXPECT_EQ(listEntries(IDC_DRIVES), std::vector<std::string>{"[-c-]"});
    // The change of directory by itself puts nothing into the result list.
    EXPECT_EQ(listEntries(IDC_RESULTS), std::vector<std::string>{});

    doubleClickEntry(IDC_DIRECTORIES, "[..]");
    EXPECT_EQ(currentDirectory(), tree.root());
    // The tree's root is also the root of drive C, so no [..] is offered here.
    EXPECT_EQ(listEntries(IDC_DIRECTORIES), std::vector<std::string>{"[QB]"});
    EXPECT_EQ(listEntries(IDC_LISTINGS), std::vector<std::string>{"OBEN.LST"});
    EXPECT_TRUE(boxes.seen().empty());
}

// A name may begin or end with a blank: the entry between its brackets is
// the name, and a trimmed one would be another directory or none.
TEST_F(NavigationTest, EntersADirectoryByItsExactNameBlanksIncluded)
{
    // The three names differ only in a blank before or after the A, and each directory holds a
    // differently named listing that tells which one was entered.
    tree.file("QB/ A/VORN.LST", "10 PRINT\r\n");
    tree.file("QB/A /HINTEN.LST", "10 PRINT\r\n");
    tree.file("QB/A/MITTE.LST", "10 PRINT\r\n");
    startProgram(tree.path("QB"));
    const std::pair<std::string, std::string> cases[] = {{"[ A]", "VORN.LST"},
                                                         {"[A ]", "HINTEN.LST"},
                                                         {"[A]", "MITTE.LST"}};
    for (const auto& [entry, listing] : cases) {
        doubleClickEntry(IDC_DIRECTORIES, entry);
        // Cuts off the two brackets: "[ A]" is four characters long, so substr(1, 2) gives " A".
        EXPECT_EQ(currentDirectory(), tree.path("QB/" + entry.substr(1, entry.size() - 2)));
        EXPECT_EQ(listEntries(IDC_LISTINGS), std::vector<std::string>{listing});
        doubleClickEntry(IDC_DIRECTORIES, "[..]");
    }
}

TEST_F(NavigationTest, ASingleClickChangesNothing)
{
    startProgram();
    // Entry 0 is [QB], so a click taken for a double-click would enter QB and list its two
    // listings.
    clickListEntry(windows(), MAIN_WINDOW, IDC_DIRECTORIES, 0);
    clickListEntry(windows(), MAIN_WINDOW, IDC_DRIVES, 0);
    runQueuedTurns();
    EXPECT_EQ(currentDirectory(), tree.root());
    EXPECT_EQ(listEntries(IDC_LISTINGS), std::vector<std::string>{"OBEN.LST"});
    EXPECT_EQ(status(), "");
}

TEST_F(NavigationTest, SearchesAtOnceAfterADirectoryChangeWhenAsked)
{
    startProgram();
    typeSearchText("PRINT");
    setChecked(IDC_SEARCH_AT_ONCE, true);
    doubleClickEntry(IDC_DIRECTORIES, "[QB]");
    // ZWEI.LST holds END and no PRINT, which leaves one hit.
    EXPECT_EQ(listEntries(IDC_RESULTS), std::vector<std::string>{"EINS.LST"});
    EXPECT_EQ(status(), "Gefunden: 1");

    setChecked(IDC_SEARCH_AT_ONCE, false);
    doubleClickEntry(IDC_DIRECTORIES, "[..]");
    // A new search in the root would have found OBEN.LST; with the box cleared, the old result and
    // its count stay.
    EXPECT_EQ(listEntries(IDC_RESULTS), std::vector<std::string>{"EINS.LST"});
    EXPECT_EQ(status(), "Gefunden: 1");
}

TEST_F(NavigationTest, ChangingTheDriveShowsItsRememberedDirectory)
{
    TempTree second;
    second.file("ANDERS.LST", "10 PRINT\r\n");
    second.directory("UNTEN");
    // C starts in QB; for D the table gives no more than its root, and that is where it opens.
    startProgram(tree.path("QB"), "C=" + tree.root() + ",D=" + second.root());
    ASSERT_EQ(listEntries(IDC_DRIVES), (std::vector<std::string>{"[-c-]", "[-d-]"}));

    doubleClickEntry(IDC_DRIVES, "[-d-]");
    EXPECT_EQ(currentDirectory(), second.root());
    EXPECT_EQ(listEntries(IDC_LISTINGS), std::vector<std::string>{"ANDERS.LST"});
    EXPECT_EQ(listEntries(IDC_DIRECTORIES), std::vector<std::string>{"[UNTEN]"});
    EXPECT_EQ(listEntries(IDC_DRIVES), (std::vector<std::string>{"[-c-]", "[-d-]"}));

    typeSearchText("PRINT");
    setChecked(IDC_SEARCH_AT_ONCE, true);
    // The return goes to QB and not to the root of C, and the search at once follows a change of
    // drive too.
    doubleClickEntry(IDC_DRIVES, "[-c-]");
    EXPECT_EQ(currentDirectory(), tree.path("QB"));
    EXPECT_EQ(listEntries(IDC_LISTINGS), (std::vector<std::string>{"EINS.LST", "ZWEI.LST"}));
    EXPECT_EQ(listEntries(IDC_RESULTS), std::vector<std::string>{"EINS.LST"});
}

TEST_F(NavigationTest, ADirectoryThatIsGoneLeavesTheCurrentOne)
{
    startProgram(tree.path("QB"));
    typeSearchText("PRINT");
    setChecked(IDC_SEARCH_AT_ONCE, true);
    // Removed after the lists were filled, so [DEMO] is still there to be double-clicked.
    ASSERT_TRUE(QDir(QString::fromStdString(tree.path("QB/DEMO"))).removeRecursively());
    doubleClickEntry(IDC_DIRECTORIES, "[DEMO]");
    EXPECT_EQ(currentDirectory(), tree.path("QB"));
    EXPECT_EQ(listEntries(IDC_DIRECTORIES), (std::vector<std::string>{"[..]", "[ALT]"}));
    EXPECT_EQ(listEntries(IDC_LISTINGS), (std::vector<std::string>{"EINS.LST", "ZWEI.LST"}));
    // Search at once is on and EINS.LST would match, so the empty status shows that the failed
    // change started no search.
    EXPECT_EQ(status(), "");
    EXPECT_TRUE(boxes.seen().empty());
    EXPECT_TRUE(isWindowEnabled(windows(), MAIN_WINDOW));
}

// The directory shown is removed from outside, its parent too: "[..]" goes
// to the nearest ancestor that is still there, and a drive whose last
// directory is gone is at its root when it is chosen again. The lists show
// where the program is, and nothing is asked.
TEST_F(NavigationTest, TheWindowLeavesADirectoryThatVanished)
{
    tree.directory("QB/DEMO/TIEF");
    startProgram(tree.path("QB/DEMO/TIEF"));
    // TIEF goes along with its parent, so [..] has to pass over DEMO and end in QB.
    ASSERT_TRUE(QDir(QString::fromStdString(tree.path("QB/DEMO"))).removeRecursively());
    doubleClickEntry(IDC_DIRECTORIES, "[..]");
    EXPECT_EQ(currentDirectory(), tree.path("QB"));
    EXPECT_EQ(listEntries(IDC_DIRECTORIES), (std::vector<std::string>{"[..]", "[ALT]"}));
    EXPECT_EQ(listEntries(IDC_LISTINGS), (std::vector<std::string>{"EINS.LST", "ZWEI.LST"}));

    TempTree second;
    second.file("ANDERS.LST", "10 PRINT\r\n");
    tree.directory("QB/WEG");
    // Replaces the first program by a new one with two drives; QB and its listings are still there
    // from the first half.
    startProgram(tree.path("QB/WEG"), "C=" + tree.root() + ",D=" + second.root());
    doubleClickEntry(IDC_DRIVES, "[-d-]");
    // D is current while QB goes, so the loss of QB/WEG matters only once C is chosen again.
    ASSERT_TRUE(QDir(QString::fromStdString(tree.path("QB"))).removeRecursively());
    doubleClickEntry(IDC_DRIVES, "[-c-]");
    EXPECT_EQ(currentDirectory(), tree.root());
    EXPECT_EQ(listEntries(IDC_DIRECTORIES), std::vector<std::string>{});
    EXPECT_EQ(listEntries(IDC_LISTINGS), std::vector<std::string>{"OBEN.LST"});
    EXPECT_TRUE(boxes.seen().empty());
    EXPECT_TRUE(isWindowEnabled(windows(), MAIN_WINDOW));
}

} // namespace
} // namespace qen::test
