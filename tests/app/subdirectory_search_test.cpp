/*
 * Searches whole directory trees through the real window and checks which hits arrive, in what
 * order and in what batches, and how the window behaves meanwhile. A test writes its listings
 * first, then startIn starts the program and ticks the subdirectory box, and searchWithOk types a
 * term and returns when the run is over. Events are still handled during that call, which
 * DuringWalk uses to act in the middle of a run, while a ListingGate holds back one listing so
 * that the run cannot end too early. Entries are recorded in `reported` as they are inserted, so
 * arrival order can be compared with the final list.
 */
#include "tests/app/program_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/listing_gate.h"
#include "tests/support/paint_watch.h"

#include "app/main_window_font.h"
#include "app/main_window_search.h"
#include "system/ansi_text.h"

#include <QAbstractItemModel>
#include <QListView>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace qen::test {
namespace {

// Searches for PRINT find the first text and not the second.
const std::string hit = "10 PRINT \"A\"\r\n";
const std::string miss = "10 CLS\r\n";

// Uses the program's own comparison, and sorts stably so that paths differing in letter case only
// keep the order in which the caller gives them.
std::vector<std::string> sortedAsListed(std::vector<std::string> entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return lessByUpperAnsi(a, b); });
    return entries;
}

// Runs `act` once, from inside the first poll that finds the main window
// disabled: that is, while the walk is running. A walk that may end before
// that holds one of its listings at a ListingGate that `act` opens.
class DuringWalk {
public:
    DuringWalk(WindowSystem& windows, std::function<void()> act) : windows_(windows), act_(std::move(act))
    {
        // An interval of 0 fires on each turn of the event loop, so the action depends on the
        // search handling events while it runs.
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (done_ || isWindowEnabled(windows_, MAIN_WINDOW))
                return;
            // Set before the call, since an action that turns the event loop itself would
            // otherwise be started a second time by the timer.
            done_ = true;
            act_();
        });
        timer_.start();
    }
    bool done() const { return done_; }

private:
    WindowSystem& windows_;
    std::function<void()> act_;
    // Declared after act_ and so destroyed before it: no timeout can reach a function that is
    // already gone.
    QTimer timer_;
    bool done_ = false;
};

class SubdirectorySearchTest : public ProgramTest {
protected:
    // An empty path starts in the root of the tree. The connection has to follow the start,
    // because the list and its model exist only once the window does, and it ends with that
    // program.
    void startIn(const std::string& relative = "")
    {
        startProgram(tree.path(relative));
        ASSERT_FALSE(startOutcome);
        setChecked(IDC_SUBDIRECTORIES, true);
        // A batch of hits comes in as they were found, then takes its
        // sorted places.
        QObject::connect(resultsModel(), &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex&, int first, int last) {
                             // The text is read at the moment of insertion, so a later sorting of
                             // the list leaves `reported` as it was. A row that cannot be read
                             // shows up as "?" and fails the comparison.
                             for (int row = first; row <= last; ++row)
                                 reported.push_back(windows().listText(MAIN_WINDOW, IDC_RESULTS, row).value_or("?"));
                         });
    }

    QAbstractItemModel* resultsModel()
    {
        auto* list = qobject_cast<QListView*>(widgetOf(windows(), MAIN_WINDOW, IDC_RESULTS));
        return list != nullptr ? list->model() : nullptr;
    }

    // `reported` is cleared after typing and before the click, so it holds the entries of this run
    // alone.
    void searchWithOk(const std::string& term)
    {
        typeSearchText(term);
        reported.clear();
        click(IDOK);
    }

    std::vector<std::string> paths(const std::vector<std::string>& relatives)
    {
        std::vector<std::string> full;
        for (const std::string& relative : relatives)
            full.push_back(tree.path(relative));
        return full;
    }

    // Every entry added to IDC_RESULTS, in the order it came.
    std::vector<std::string> reported;
};

struct StartCase {
    const char* name;
    std::string start;
    std::vector<std::string> expectedHits;
};

void PrintTo(const StartCase& c, std::ostream* out)
{
    *out << c.name;
}

// The fixture already derives from a test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second test base.
class StartPlaces : public SubdirectorySearchTest, public ::testing::WithParamInterface<StartCase> {};

// Started in A, the search must leave out TOP.LST and B/ZWEI.LST, which gives "Gefunden: 2"
// against 4 from the root. NOTIZ.TXT contains the term but is no listing, and the ending counts in
// any letter case.
TEST_P(StartPlaces, ListsEveryHitBelowTheCurrentDirectoryByItsAbsolutePathSorted)
{
    tree.file("TOP.LST", hit);
    tree.file("B/ZWEI.LST", hit);
    tree.file("A/x/eins.lst", hit);
    tree.file("A/Drei.Lst", hit);
    tree.file("A/KEIN.LST", miss);
    tree.file("A/NOTIZ.TXT", hit);
    startIn(GetParam().start);
    searchWithOk("PRINT");

    const std::vector<std::string> expected = sortedAsListed(paths(GetParam().expectedHits));
    EXPECT_EQ(listEntries(IDC_RESULTS), expected);
    EXPECT_EQ(status(), "Gefunden: " + std::to_string(expected.size()));
    EXPECT_EQ(windows().listCurrentSelection(MAIN_WINDOW, IDC_RESULTS), 0);
    EXPECT_EQ(focusedId(), IDC_RESULTS);
    // The scroll width is that of the widest entry plus a margin of 10.
    EXPECT_EQ(listHorizontalExtent(windows(), MAIN_WINDOW, IDC_RESULTS), widestResult() + 10);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{});
    // The window is disabled during the walk, so it and its controls must be usable again at the
    // end.
    EXPECT_TRUE(isWindowEnabled(windows(), MAIN_WINDOW));
    for (const int id :
         {IDOK, IDCANCEL, IDC_VIEW_FILE, IDC_LISTINGS, IDC_DIRECTORIES, IDC_DRIVES, IDC_RESULTS, IDC_INFO})
        EXPECT_TRUE(isControlEnabled(windows(), MAIN_WINDOW, id)) << id;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Starts, StartPlaces, ::testing::Values(
    StartCase{"driveRoot", "", {"TOP.LST", "B/ZWEI.LST", "A/x/eins.lst", "A/Drei.Lst"}},
    StartCase{"subdirectory", "A", {"A/x/eins.lst", "A/Drei.Lst"}}),
    ByCaseName());
// clang-format on

TEST(SubdirectorySearchStart, EndsInExactlyOneSeparator)
{
    TempTree tree;
    tree.directory("QB/LST");
    // A separator is added only where the current directory lacks one: "/" and a path that already
    // ends in "/" stay as they are, the other two get one.
    const std::vector<std::pair<FileSystem, std::string>> cases = {
        {FileSystem(parseDriveTable("C=/"), "/"), "/"},
        {FileSystem(parseDriveTable("C=" + tree.root()), tree.root()), tree.root() + "/"},
        {FileSystem(parseDriveTable("C=" + tree.root()), tree.path("QB/LST")), tree.path("QB/LST") + "/"},
        {FileSystem(parseDriveTable("C=/"), tree.path("QB") + "/"), tree.path("QB") + "/"},
    };
    for (const auto& [files, expected] : cases)
        EXPECT_EQ(subdirectorySearchStart(files), expected) << files.currentDirectory();
}

// The hits reach the result list in its own order, as the engine tells
// them, whatever order the listings were scanned in.
TEST_F(SubdirectorySearchTest, HitsReachTheResultListInItsOrder)
{
    // The walk takes subdirectories first and so meets A/1.LST before 2.LST. The list wants the
    // opposite, since "2" (0x32) sorts before "A" (0x41), so a run that reported in scanning order
    // would fail.
    tree.file("S/2.LST", hit);
    tree.file("S/A/1.LST", hit);
    startIn("S");
    searchWithOk("PRINT");
    EXPECT_EQ(reported, paths({"S/2.LST", "S/A/1.LST"}));
    EXPECT_EQ(listEntries(IDC_RESULTS), paths({"S/2.LST", "S/A/1.LST"}));
}

// Paths that differ in letter case only stand in the order in which the walk
// on one thread meets them, whatever threads the search ran on: in each
// directory the subdirectories first, each in the order the directory gives.
TEST_F(SubdirectorySearchTest, EqualPathsStandInTheOrderOfTheWalk)
{
    // Each pair differs in letter case only and must exist as two files, which needs a
    // case-sensitive file system.
    for (const char* relative : {"S/x.lst", "S/X.LST", "T/d/n.LST", "T/D/N.lst"})
        tree.file(relative, hit);
    // The order within a directory depends on the file system, so it is asked for and not assumed.
    const auto files = tree.inDirectoryOrder("S", {"x.lst", "X.LST"});
    const auto twins = tree.inDirectoryOrder("T", {"d", "D"});
    // The twin directories hold differently spelled files, so the expected path is d/n.LST or
    // D/N.lst, both equal to D/N.LST in capitals.
    const auto in = [](const std::string& twin) { return twin + (twin == "d" ? "/n.LST" : "/N.lst"); };
    startIn();
    searchWithOk("PRINT");
    EXPECT_EQ(listEntries(IDC_RESULTS),
              paths({"S/" + files[0], "S/" + files[1], "T/" + in(twins[0]), "T/" + in(twins[1])}));
}

TEST_F(SubdirectorySearchTest, EntersOnlyTheDirectoriesOfTheTreeAndScansOnlyListings)
{
    // Twenty levels make a relative path of 632 characters before the file name, which a short
    // path buffer would cut.
    std::string deep = "T";
    for (int level = 1; level <= 20; ++level)
        deep += "/EBENE_" + std::to_string(level) + "_MIT_EINEM_LANGEN_NAMEN";
    tree.file(deep + "/TIEF.LST", hit);
    // Hidden directories are not entered and hidden listings are not scanned, although the listing
    // box of the window does show hidden listings.
    tree.file(".versteckt/IM_VERSTECK.LST", hit);
    tree.file("S/.VERSTECKT.LST", hit);
    tree.file("S/OLD.LST/DARIN.LST", hit);
    // Followed, the first link would lead the walk round in a circle and the second would report
    // TIEF.LST twice.
    tree.symlink("S/ZURUECK", "..");
    tree.symlink("S/ANDERSWO", tree.path("T"));
    // Neither entry is a regular file. Opening a pipe for reading without a writer would block the
    // search for good, and an attempt on the other must not bring up an error box.
    tree.symlink("S/GESPERRT.LST", "/proc/self/mem");
    tree.fifo("S/ROHR.LST");
    tree.file("S/NAH.LST", hit);
    startIn();
    searchWithOk("PRINT");
    EXPECT_EQ(listEntries(IDC_RESULTS),
              sortedAsListed(paths({deep + "/TIEF.LST", "S/OLD.LST/DARIN.LST", "S/NAH.LST"})));
    EXPECT_EQ(status(), "Gefunden: 3");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{});
}

// The refusal empties the list and resets the counters in the state, but the status line keeps the
// count of the run before, here 1.
TEST_F(SubdirectorySearchTest, RefusesAnEmptyTerm)
{
    tree.file("A/EINS.LST", hit);
    startIn();
    searchWithOk("PRINT");
    ASSERT_EQ(status(), "Gefunden: 1");
    searchWithOk("");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Nach NICHTS suche ich nicht!"});
    EXPECT_EQ(boxes.seen().back().caption, "Qen-Suchmaschine 2.0");
    EXPECT_EQ(listEntries(IDC_RESULTS), std::vector<std::string>{});
    EXPECT_EQ(reported, std::vector<std::string>{});
    EXPECT_EQ(status(), "Gefunden: 1");
    EXPECT_EQ(state().search.hitCount, 0);
    EXPECT_EQ(state().search.maxNameWidth, 0);
}

struct NothingFoundCase {
    const char* name;
    bool searchAtOnce;
    bool box;
};

void PrintTo(const NothingFoundCase& c, std::ostream* out)
{
    *out << c.name;
}

class NothingFound : public SubdirectorySearchTest, public ::testing::WithParamInterface<NothingFoundCase> {};

// A run without hits has two endings. With the box, the scroll width of the previous run stays.
// Quietly, while searching at once, it is set anew from a widest entry of 0, which leaves the
// margin of 10.
TEST_P(NothingFound, EndsLikeARunWithoutHits)
{
    tree.file("A/EINE_DATEI_MIT_LANGEM_NAMEN.LST", hit);
    // The term does occur in the tree, but in a file that is no listing, so the run must still
    // count 0.
    tree.file("B/NOTIZ.TXT", "10 GOSUB 100\r\n");
    startIn();
    searchWithOk("PRINT");
    const int extentBefore = listHorizontalExtent(windows(), MAIN_WINDOW, IDC_RESULTS);
    // The first run has to leave a width beyond the margin, or the two endings could not be told
    // apart.
    ASSERT_GT(extentBefore, 10);
    setChecked(IDC_SEARCH_AT_ONCE, GetParam().searchAtOnce);
    // Enter in the search field: the focus goes back there afterwards.
    searchByEnter("GOSUB");

    EXPECT_EQ(status(), "Gefunden: 0");
    EXPECT_EQ(listEntries(IDC_RESULTS), std::vector<std::string>{});
    EXPECT_EQ(focusedId(), IDC_SEARCH_TEXT);
    if (GetParam().box) {
        EXPECT_EQ(boxTexts(), std::vector<std::string>{"Suche erfolglos.\nGOSUB in keinem Listing enthalten"});
        EXPECT_EQ(listHorizontalExtent(windows(), MAIN_WINDOW, IDC_RESULTS), extentBefore);
    } else {
        EXPECT_EQ(boxTexts(), std::vector<std::string>{});
        EXPECT_EQ(listHorizontalExtent(windows(), MAIN_WINDOW, IDC_RESULTS), 10);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Modes, NothingFound, ::testing::Values(
    NothingFoundCase{"reported", false, true},
    NothingFoundCase{"quietWhileSearchingAtOnce", true, false}),
    ByCaseName());
// clang-format on

TEST_F(SubdirectorySearchTest, LeavesNothingBehindForTheNextRun)
{
    tree.file("OBEN.LST", hit);
    tree.file("UNTEN/TIEF.LST", hit);
    tree.file("UNTEN/NICHT.LST", miss);
    startIn();
    searchWithOk("PRINT");
    const std::vector<std::string> first = listEntries(IDC_RESULTS);
    const std::vector<std::string> firstOrder = reported;
    ASSERT_EQ(first, sortedAsListed(paths({"OBEN.LST", "UNTEN/TIEF.LST"})));

    searchWithOk("PRINT");
    EXPECT_EQ(listEntries(IDC_RESULTS), first);
    EXPECT_EQ(reported, firstOrder);
    // The walk must not move the program's current directory, which the later search without
    // subdirectories starts from.
    EXPECT_EQ(program->files().currentDirectory(), tree.root());

    setChecked(IDC_SUBDIRECTORIES, false);
    searchWithOk("PRINT");
    const std::vector<std::string> flatAfterWalks = listEntries(IDC_RESULTS);
    const std::vector<std::string> listingsAfterWalks = listEntries(IDC_LISTINGS);

    // A fresh program that has not walked any tree gives the reference. It is started without
    // startIn, so the subdirectory box keeps its unticked first state.
    program.reset();
    startProgram(tree.root());
    typeSearchText("PRINT");
    click(IDOK);
    EXPECT_EQ(flatAfterWalks, listEntries(IDC_RESULTS));
    EXPECT_EQ(listingsAfterWalks, listEntries(IDC_LISTINGS));
}

struct QueuedInput {
    const char* name;
    std::function<void(WindowSystem&)> give;
};

void PrintTo(const QueuedInput& c, std::ostream* out)
{
    *out << c.name;
}

class InputDuringTheWalk : public SubdirectorySearchTest, public ::testing::WithParamInterface<QueuedInput> {};

TEST_P(InputDuringTheWalk, StartsNoCommand)
{
    tree.file("A/EINS.LST", hit);
    tree.file("B/ZWEI.LST", hit);
    tree.file("DREI.LST", hit);
    startIn();
    typeSearchText("PRINT");
    // ZWEI.LST is held until the input has been given, so at most two of the three hits can have
    // arrived by then.
    ListingGate gate("ZWEI.LST");
    std::size_t hitsBeforeInput = 0;
    // The hits are counted before the input and the gate is opened last; opened earlier, the walk
    // could end before the input is queued.
    DuringWalk input(windows(), [&] {
        hitsBeforeInput = reported.size();
        GetParam().give(windows());
        gate.open();
    });
    reported.clear();
    click(IDOK);
    // Input still waiting after the walk would be handled now that the window is enabled again, so
    // the checks come after these turns.
    runQueuedTurns();

    ASSERT_TRUE(input.done());
    // A second run would open ZWEI.LST again and count a second arrival.
    EXPECT_EQ(gate.arrivals(), 1);
    ASSERT_LT(hitsBeforeInput, 3u) << "the input came only after the walk";
    // A second run would also leave six entries in `reported` against three in the list.
    EXPECT_EQ(sortedAsListed(reported), listEntries(IDC_RESULTS)) << "a second run was started";
    EXPECT_EQ(status(), "Gefunden: 3");
    EXPECT_FALSE(state().quitRequested);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{});
    EXPECT_FALSE(windows().hasPendingMessage());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Inputs, InputDuringTheWalk, ::testing::Values(
    QueuedInput{"okButton", [](WindowSystem& w) { clickControl(w, MAIN_WINDOW, IDOK); }},
    QueuedInput{"infoButton", [](WindowSystem& w) { clickControl(w, MAIN_WINDOW, IDC_INFO); }},
    QueuedInput{"enter", [](WindowSystem& w) { pressKey(w, MAIN_WINDOW, Qt::Key_Return); }}),
    ByCaseName());
// clang-format on

TEST_F(SubdirectorySearchTest, RepaintsWhileWalking)
{
    tree.file("A/EINS.LST", hit);
    tree.file("ZWEI.LST", hit);
    startIn();
    QWidget* viewport = qobject_cast<QListView*>(widgetOf(windows(), MAIN_WINDOW, IDC_RESULTS))->viewport();
    bool paintedWhileBusy = false;
    test::PaintWatch watch;
    viewport->installEventFilter(&watch);
    ListingGate gate("EINS.LST");
    std::size_t hitsBeforePaint = 0;
    // The gate is opened from the paint itself, so EINS.LST stays held until the viewport is
    // painted while the window is disabled. The hits are counted before that.
    watch.painted = [&](QObject*) {
        if (!paintedWhileBusy && !isWindowEnabled(windows(), MAIN_WINDOW)) {
            paintedWhileBusy = true;
            hitsBeforePaint = reported.size();
            gate.open();
        }
    };
    // update() merely queues a paint event; it is carried out only if the search lets the event
    // loop turn.
    DuringWalk uncover(windows(), [viewport] { viewport->update(); });
    searchWithOk("PRINT");
    viewport->removeEventFilter(&watch);
    ASSERT_TRUE(uncover.done());
    EXPECT_EQ(gate.arrivals(), 1);
    EXPECT_TRUE(paintedWhileBusy);
    EXPECT_LT(hitsBeforePaint, 2u) << "painted only after the walk";
    EXPECT_EQ(status(), "Gefunden: 2");
}

// Each batch lays the list out anew, so a batch is at least as long as the
// list it joins (the last one, at the end of the run, excepted): many hits
// come in a few batches, and the list ends as if they came one by one.
TEST_F(SubdirectorySearchTest, TheResultListTakesHitsInGrowingBatches)
{
    const int listings = 3000;
    for (int n = 0; n < listings; ++n)
        tree.file("D" + std::to_string(n % 30) + "/L" + std::to_string(n) + ".LST", hit);
    startIn();
    std::vector<std::pair<int, int>> batches; // rows listed before, rows added
    QObject::connect(resultsModel(), &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) { batches.emplace_back(first, last - first + 1); });
    searchWithOk("PRINT");
    ASSERT_FALSE(batches.empty());
    // Each full batch at least doubles the list, so twelve of them reach 2048 rows or more and a
    // thirteenth would need 4096. With the last, shorter batch that makes 13 at most for 3000
    // hits, one below the limit.
    EXPECT_LE(batches.size(), 14u);
    // The last batch is left out because it takes whatever remains. Writing i + 1 on the left
    // avoids an unsigned subtraction.
    for (std::size_t i = 0; i + 1 < batches.size(); ++i)
        EXPECT_GE(batches[i].second, batches[i].first) << "batch " << i;
    EXPECT_EQ(sortedAsListed(reported), listEntries(IDC_RESULTS));
    EXPECT_EQ(listEntries(IDC_RESULTS).size(), static_cast<std::size_t>(listings));
    EXPECT_EQ(status(), "Gefunden: 3000");
}

TEST_F(SubdirectorySearchTest, CountsPastTheLargestSixteenBitNumber)
{
    // This is 3 more than 32767; a signed 16-bit counter would show -32766.
    const int listings = 32770;
    for (int n = 0; n < listings; ++n)
        tree.file("D" + std::to_string(n % 40) + "/L" + std::to_string(n) + ".LST", hit);
    startIn();
    searchWithOk("PRINT");
    EXPECT_EQ(status(), "Gefunden: " + std::to_string(listings));
    EXPECT_EQ(windows().listCount(MAIN_WINDOW, IDC_RESULTS), listings);
}

} // namespace
} // namespace qen::test
