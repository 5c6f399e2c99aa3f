// The ways out of a subdirectory search and the count it shows while it
// runs, each with the walk held at a listing until the test lets it go on.

#include "tests/app/program_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/paint_watch.h"

#include <QTimer>

#include <condition_variable>
#include <functional>
#include <mutex>

namespace qen::test {
namespace {

const std::string hit = "10 PRINT \"A\"\r\n";
const std::string miss = "10 CLS\r\n";
const std::string busyText = "Bitte warten, durchsuche Dateien...";

// Holds every search thread that comes to the listing named `held` until
// the gate is opened; the others pass.
class ListingGate {
public:
    explicit ListingGate(std::string held) : held_(std::move(held)) {}
    ~ListingGate() { open(); }

    void pass(std::string_view name)
    {
        if (name != held_)
            return;
        std::unique_lock lock(lock_);
        reached_ = true;
        opened_.wait(lock, [this] { return open_; });
    }
    bool reached()
    {
        std::lock_guard lock(lock_);
        return reached_;
    }
    void open()
    {
        std::lock_guard lock(lock_);
        open_ = true;
        opened_.notify_all();
    }

private:
    const std::string held_;
    std::mutex lock_;
    std::condition_variable opened_;
    bool reached_ = false;
    bool open_ = false;
};

// Looks at the program from inside every poll of the search, one step at
// a time: each step runs once its condition holds, the next one after it.
class DuringTheSearch {
public:
    struct Step {
        std::function<bool()> when;
        std::function<void()> act;
    };

    explicit DuringTheSearch(std::vector<Step> steps) : steps_(std::move(steps))
    {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (done() || !steps_[next_].when())
                return;
            steps_[next_++].act();
        });
        timer_.start();
    }
    bool done() const { return next_ == steps_.size(); }

private:
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    QTimer timer_;
};

class SearchStopTest : public ProgramTest {
protected:
    // EINS.LST comes first in the result list and is found while the walk
    // waits at HALT.LST; DREI.LST comes after it.
    void startWithTheWalkHeldAtHalt()
    {
        tree.file("A/EINS.LST", hit);
        tree.file("B/HALT.LST", hit);
        tree.file("C/DREI.LST", hit);
        startWithTheGate();
    }

    // A subdirectory search for PRINT is to come, its walk held at HALT.LST.
    void startWithTheGate()
    {
        startProgram();
        ASSERT_FALSE(startOutcome);
        setChecked(IDC_SUBDIRECTORIES, true);
        state().search.beforeListing = [this](std::string_view name) { gate.pass(name); };
        typeSearchText("PRINT");
    }

    // The walk waits at HALT.LST and the window has taken EINS.LST's hit.
    std::function<bool()> heldAfterTheFirstHit()
    {
        return [this] { return gate.reached() && state().search.hitCount == 1; };
    }

    // Once the window has taken the way out, the walk may go on: nothing it
    // finds after that may reach the window.
    DuringTheSearch::Step openTheGateOnceStopped()
    {
        return {[this] { return state().search.stopped; }, [this] { gate.open(); }};
    }

    void expectStoppedWithTheFirstHit()
    {
        EXPECT_EQ(listEntries(IDC_RESULTS), std::vector<std::string>{tree.path("A/EINS.LST")});
        EXPECT_EQ(windows().listCurrentSelection(MAIN_WINDOW, IDC_RESULTS), 0);
        EXPECT_EQ(status(), "Abgebrochen: 1 gefunden");
        EXPECT_EQ(boxTexts(), std::vector<std::string>{});
        EXPECT_TRUE(isWindowEnabled(windows(), MAIN_WINDOW));
        for (const int id : {IDOK, IDCANCEL, IDC_VIEW_FILE, IDC_LISTINGS, IDC_DIRECTORIES, IDC_DRIVES, IDC_RESULTS})
            EXPECT_TRUE(isControlEnabled(windows(), MAIN_WINDOW, id)) << id;
    }

    ListingGate gate{"HALT.LST"};
};

TEST_F(SearchStopTest, EscapeStopsTheWalkAndListsTheHitsFoundSoFar)
{
    startWithTheWalkHeldAtHalt();
    DuringTheSearch steps({
        {heldAfterTheFirstHit(), [this] { pressKey(windows(), MAIN_WINDOW, Qt::Key_Escape); }},
        openTheGateOnceStopped(),
    });
    click(IDOK);

    ASSERT_TRUE(steps.done());
    expectStoppedWithTheFirstHit();
    EXPECT_EQ(focusedId(), IDC_RESULTS);
    EXPECT_FALSE(state().quitRequested);
    EXPECT_FALSE(windows().hasPendingMessage());

    // The next search runs whole, the gate open.
    click(IDOK);
    EXPECT_EQ(listEntries(IDC_RESULTS).size(), 3u);
    EXPECT_EQ(status(), "Gefunden: 3");
}

struct WayOutCase {
    const char* name;
    std::function<void(WindowSystem&)> give;
};

void PrintTo(const WayOutCase& c, std::ostream* out)
{
    *out << c.name;
}

class WaysOutOfTheProgram : public SearchStopTest, public ::testing::WithParamInterface<WayOutCase> {};

TEST_P(WaysOutOfTheProgram, EndTheProgramDuringTheWalk)
{
    startWithTheWalkHeldAtHalt();
    DuringTheSearch steps({
        {heldAfterTheFirstHit(), [this] { GetParam().give(windows()); }},
        openTheGateOnceStopped(),
    });
    click(IDOK);

    ASSERT_TRUE(steps.done());
    EXPECT_TRUE(state().quitRequested);
    expectStoppedWithTheFirstHit();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ways, WaysOutOfTheProgram, ::testing::Values(
    WayOutCase{"quitButton", [](WindowSystem& w) { clickControl(w, MAIN_WINDOW, IDCANCEL); }},
    WayOutCase{"quitMnemonic", [](WindowSystem& w) { pressKey(w, MAIN_WINDOW, Qt::Key_B, Qt::AltModifier); }},
    WayOutCase{"closeBox", [](WindowSystem& w) { widgetOf(w, MAIN_WINDOW, 0)->close(); }},
    WayOutCase{"altF4", [](WindowSystem& w) { pressKey(w, MAIN_WINDOW, Qt::Key_F4, Qt::AltModifier); }}),
    ByCaseName());
// clang-format on

// Every other input stays dropped while the walk runs, also what would
// start another search or a box.
TEST_F(SearchStopTest, TheQuitButtonAloneStaysEnabledDuringTheWalk)
{
    startWithTheWalkHeldAtHalt();
    std::vector<int> enabledWhileHeld;
    DuringTheSearch steps({
        {heldAfterTheFirstHit(),
         [&] {
             for (const int id :
                  {IDOK, IDCANCEL, IDC_VIEW_FILE, IDC_LISTINGS, IDC_DIRECTORIES, IDC_DRIVES, IDC_RESULTS, IDC_INFO})
                 if (isControlEnabled(windows(), MAIN_WINDOW, id))
                     enabledWhileHeld.push_back(id);
             clickControl(windows(), MAIN_WINDOW, IDC_INFO);
             pressKey(windows(), MAIN_WINDOW, Qt::Key_Return);
             pressKey(windows(), MAIN_WINDOW, Qt::Key_I, Qt::AltModifier);
             gate.open();
         }},
    });
    click(IDOK);

    ASSERT_TRUE(steps.done());
    EXPECT_EQ(enabledWhileHeld, std::vector<int>{IDCANCEL});
    EXPECT_EQ(status(), "Gefunden: 3");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{});
    EXPECT_FALSE(state().quitRequested);
    EXPECT_FALSE(windows().hasPendingMessage());
}

// The walk waits at a listing that takes long to read: the count of the
// listings searched before it shows, and is painted, all the same.
TEST_F(SearchStopTest, ASlowWalkShowsTheListingsSearchedSoFar)
{
    tree.file("A/1.LST", miss);
    tree.file("A/2.LST", hit);
    tree.file("B/3.LST", miss);
    tree.file("HALT.LST", miss);
    startWithTheGate();

    // What the status line held at each of its paints.
    std::vector<std::string> painted;
    test::PaintWatch watch([&](QObject*) { painted.push_back(status()); });
    widgetOf(windows(), MAIN_WINDOW, IDC_STATUS)->installEventFilter(&watch);
    const std::string counted = busyText + " 3";
    DuringTheSearch steps({
        {[&] { return gate.reached() && !painted.empty() && painted.back() == counted; }, [&] { gate.open(); }},
    });
    click(IDOK);

    ASSERT_TRUE(steps.done());
    EXPECT_EQ(status(), "Gefunden: 1");
}

} // namespace
} // namespace qen::test
