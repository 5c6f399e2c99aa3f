
/*
 * Runs searches from the main window over listings in a temporary directory and checks what the
 * user gets: the result list, the status line, message boxes and the focus, along with the search
 * state behind them. The listings are written before the program starts, since the run goes
 * through the names listed by then; tests that remove or replace a file do so afterwards. A flat
 * run processes no messages, so what happens during it is caught from inside, by event filters, a
 * model signal and the box that opens before the run ends. Clicks posted during a run are
 * delivered only after it.
 */
#include "tests/app/program_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/paint_watch.h"

#include "app/main_window.h"
#include "app/main_window_font.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>

#include <algorithm>
#include <functional>

namespace qen::test {
namespace {

using SearchRunTest = ProgramTest;

// Calls back the moment a message box is shown, before anyone answers it.
class BoxShowWatcher : public QObject {
public:
    explicit BoxShowWatcher(std::function<void()> shown) : shown_(std::move(shown))
    {
        // Installed on the application, the filter sees the events of all its objects before they
        // do, so the box need not be known beforehand.
        QApplication::instance()->installEventFilter(this);
    }
    ~BoxShowWatcher() override { QApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(object) != nullptr)
            shown_();
        // The event goes on to the box, which is shown as usual.
        return false;
    }

private:
    std::function<void()> shown_;
};

// How the user starts a run from the search field.
enum class Start { Enter, OkButton };

// Also serves as the name of the test case, where GoogleTest allows only letters, digits and
// underscores.
const char* nameOf(Start start)
{
    return start == Start::Enter ? "Enter" : "OkButton";
}
void PrintTo(Start start, std::ostream* out)
{
    *out << nameOf(start);
}

class FlatSearch : public SearchRunTest, public ::testing::WithParamInterface<Start> {};

TEST_P(FlatSearch, ListsTheHitsSortedAndFocusesTheFirst)
{
    // The files are created in another order than the one expected, and the names mix upper and
    // lower case, so the order in the list must come from sorting. OHNE.LST lacks the term and
    // must not appear.
    tree.file("ZEBRA_MIT_LANGEM_NAMEN.LST", "10 CLS\r\n20 PRINT \"A\"\r\n");
    tree.file("Anfang.LST", "10 PRINT 1\r\n");
    tree.file("OHNE.LST", "10 INPUT A\r\n20 END\r\n");
    startProgram();
    typeSearchText("PRINT");
    if (GetParam() == Start::Enter)
        pressKey(windows(), MAIN_WINDOW, Qt::Key_Return);
    else
        clickControl(windows(), MAIN_WINDOW, IDOK);
    runQueuedTurns();

    EXPECT_EQ(listEntries(IDC_RESULTS), (std::vector<std::string>{"Anfang.LST", "ZEBRA_MIT_LANGEM_NAMEN.LST"}));
    EXPECT_EQ(status(), "Gefunden: 2");
    EXPECT_EQ(windows().listCurrentSelection(MAIN_WINDOW, IDC_RESULTS), 0);
    EXPECT_EQ(focusedId(), IDC_RESULTS);
    // The list scrolls as far as its widest name plus 10 pixels; a list without hits has an extent
    // of just 10.
    EXPECT_EQ(listHorizontalExtent(windows(), MAIN_WINDOW, IDC_RESULTS), widestResult() + 10);
    EXPECT_EQ(state().search.hitCount, 2);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{});
    // The run disables these controls while it is busy, so all of them must be back afterwards.
    for (const int id : {IDOK, IDCANCEL, IDC_VIEW_FILE, IDC_LISTINGS, IDC_RESULTS, IDC_INFO, IDC_LOAD})
        EXPECT_TRUE(isControlEnabled(windows(), MAIN_WINDOW, id)) << id;
    EXPECT_TRUE(isWindowEnabled(windows(), MAIN_WINDOW));
}

INSTANTIATE_TEST_SUITE_P(Starts, FlatSearch, ::testing::Values(Start::Enter, Start::OkButton),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

struct CaseMode {
    const char* name;
    bool matchCase;
    const char* typed;
    // The term as the search state keeps it: in upper case when case is ignored, otherwise as
    // typed. Both it and the typed text are UTF-8.
    std::string expectedTerm;
    std::vector<std::string> expectedHits;
};

void PrintTo(const CaseMode& c, std::ostream* out)
{
    *out << c.name;
}

class CaseModes : public SearchRunTest, public ::testing::WithParamInterface<CaseMode> {};

TEST_P(CaseModes, MatchOrIgnoreCaseMode)
{
    tree.file("GROSS.LST", "10 PRINT\r\n");
    tree.file("GEMISCHT.LST", "10 Print\r\n");
    tree.file("KLEIN.LST", "10 print\r\n");
    // The same word in three forms: a capital umlaut as the Windows-1252 byte 0xC4, a small one as
    // 0xE4, and a capital one as the UTF-8 pair C3 84. Ignoring case finds all three, while
    // matching the small letter finds only the second.
    tree.file("UMLAUT.LST", "10 \xC4RGER\r\n");
    tree.file("umlaut_klein.LST", "10 \xE4rger\r\n");
    tree.file("UTF8.LST", "10 \xC3\x84rger\r\n");
    startProgram();
    setChecked(IDC_MATCH_CASE, GetParam().matchCase);
    searchByEnter(GetParam().typed);
    // The order is part of the check: umlaut_klein.LST sorts by its upper-case form, after
    // UMLAUT.LST because '.' (0x2E) comes before '_' (0x5F), and before UTF8.LST because 'M' comes
    // before 'T'.
    EXPECT_EQ(listEntries(IDC_RESULTS), GetParam().expectedHits);
    EXPECT_EQ(state().search.searchTerm, GetParam().expectedTerm);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Modes, CaseModes, ::testing::Values(
    CaseMode{"ignored", false, "print", "PRINT", {"GEMISCHT.LST", "GROSS.LST", "KLEIN.LST"}},
    CaseMode{"matched", true, "print", "print", {"KLEIN.LST"}},
    CaseMode{"ignoredUmlaut", false, "\xC3\xA4rger", "\xC3\x84RGER", {"UMLAUT.LST", "umlaut_klein.LST", "UTF8.LST"}},
    CaseMode{"matchedUmlaut", true, "\xC3\xA4rger", "\xC3\xA4rger", {"umlaut_klein.LST"}}),
    ByCaseName());
// clang-format on

TEST_F(SearchRunTest, RefusesAnEmptyTermAndLeavesTheStatusLine)
{
    tree.file("A.LST", "10 PRINT\r\n");
    startProgram();
    // A first search that succeeds leaves a hit, a width and a status text behind, so that the
    // refusal below shows what it clears and what it keeps.
    searchByEnter("PRINT");
    ASSERT_EQ(status(), "Gefunden: 1");
    searchByEnter("");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Nach NICHTS suche ich nicht!"});
    EXPECT_EQ(boxes.seen().back().caption, "Qen-Suchmaschine 2.0");
    // The old count stays in the status line although the list and the hit count are already
    // emptied.
    EXPECT_EQ(status(), "Gefunden: 1");
    EXPECT_EQ(listEntries(IDC_RESULTS), std::vector<std::string>{});
    EXPECT_EQ(state().search.hitCount, 0);
    EXPECT_EQ(state().search.maxNameWidth, 0);
}

TEST_F(SearchRunTest, SearchesForAFieldOfBlanks)
{
    tree.file("ZWEI.LST", "10 PRINT  A\r\n");
    tree.file("EINS.LST", "10 PRINT A\r\n");
    startProgram();
    // Two blanks are a term like any other and are not trimmed. EINS.LST has only single blanks
    // and is not found.
    searchByEnter("  ");
    EXPECT_EQ(listEntries(IDC_RESULTS), std::vector<std::string>{"ZWEI.LST"});
    EXPECT_EQ(state().search.searchTerm, "  ");
}

// The field is read as the text typed: a character that Windows-1252 lacks
// stays itself, is found where a UTF-8 listing holds it, and is no '?'.
TEST_F(SearchRunTest, ATermOutsideWindows1252IsItself)
{
    // The '?' is bait: encodeWindows1252 turns a character without a byte into '?', and a term
    // converted that way would find this listing.
    tree.file("Q.LST", "10 ? \"Hallo\"\r\n");
    tree.file("U.LST", "10 \xC5\x81 \"Hallo\"\r\n");
    startProgram();
    // The bytes C5 81 are the code point 0x141, which has no place in Windows-1252.
    searchByEnter("\xC5\x81");
    EXPECT_EQ(listEntries(IDC_RESULTS), std::vector<std::string>{"U.LST"});
    EXPECT_EQ(status(), "Gefunden: 1");
    EXPECT_EQ(state().search.searchTerm, "\xC5\x81");
    // clang-format off
    searchByEnter("\xC5\x81\xC3\xB3" "d\xC5\xBA");
    // clang-format on
    EXPECT_EQ(listEntries(IDC_RESULTS), std::vector<std::string>{});
    ASSERT_EQ(boxTexts().size(), 1u);
    // Compares only the beginning: rfind from position 0 gives 0 exactly when the text starts with
    // this line.
    EXPECT_EQ(boxTexts().front().rfind("Suche erfolglos.\n", 0), 0u);
}

TEST_F(SearchRunTest, SaysSoWhenNothingWasFound)
{
    tree.file("A.LST", "10 PRINT\r\n");
    startProgram();
    searchByEnter("GOSUB");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Suche erfolglos.\nGOSUB in keinem Listing enthalten"});
    EXPECT_EQ(boxes.seen().back().caption, "Qen-Suchmaschine 2.0");
    EXPECT_EQ(status(), "Gefunden: 0");
    // With no hit to select, the focus is on the search field, ready for another term.
    EXPECT_EQ(focusedId(), IDC_SEARCH_TEXT);
}

TEST_F(SearchRunTest, KeepsTheWindowBusyUntilTheRunHasFinished)
{
    tree.file("A.LST", "10 PRINT\r\n");
    startProgram();
    // The box about an empty result opens inside the run, so what the window
    // shows then is its busy state.
    struct Seen {
        // Copies of what the window showed when the box opened; by the end of the run the controls
        // are enabled again and the status line has changed.
        std::string status;
        bool window;
        std::vector<bool> controls;
    };
    std::optional<Seen> seen;
    const int commands[] = {IDOK,       IDCANCEL,    IDC_VIEW_FILE, IDC_LISTINGS, IDC_DIRECTORIES,
                            IDC_DRIVES, IDC_RESULTS, IDC_INFO,      IDC_LOAD};
    BoxShowWatcher watcher([&] {
        // Only the first box counts; a later one must not overwrite the record.
        if (seen)
            return;
        seen = Seen{status(), isWindowEnabled(windows(), MAIN_WINDOW), {}};
        for (const int id : commands)
            seen->controls.push_back(isControlEnabled(windows(), MAIN_WINDOW, id));
    });
    searchByEnter("GOSUB");
    // Without a box nothing would have been recorded, and the checks below would read an empty
    // optional.
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->status, "Bitte warten, durchsuche Dateien...");
    EXPECT_FALSE(seen->window);
    EXPECT_EQ(seen->controls, std::vector<bool>(std::size(commands), false));
    EXPECT_TRUE(isWindowEnabled(windows(), MAIN_WINDOW));
    for (const int id : commands)
        EXPECT_TRUE(isControlEnabled(windows(), MAIN_WINDOW, id)) << id;
}

// A flat run processes no messages while it scans, so a user sees its busy
// state only if it is painted before the scan begins: while no listing has
// been found yet.
TEST_F(SearchRunTest, PaintsTheBusyStateBeforeTheScan)
{
    tree.file("A.LST", "10 PRINT\r\n");
    startProgram();
    test::PaintWatch watch;
    QWidget* statusLine = widgetOf(windows(), MAIN_WINDOW, IDC_STATUS);
    QWidget* okButton = widgetOf(windows(), MAIN_WINDOW, IDOK);
    bool statusPaintedBusy = false;
    bool okPaintedDisabled = false;
    watch.painted = [&](QObject* object) {
        // Once a hit is counted the scan is under way or over, and painting from then on proves
        // nothing.
        if (state().search.hitCount != 0)
            return;
        if (object == statusLine && status() == "Bitte warten, durchsuche Dateien...")
            statusPaintedBusy = true;
        if (object == okButton && !okButton->isEnabled())
            okPaintedDisabled = true;
    };
    // The watch is attached only now, so that the painting done at the start of the program is not
    // taken for that of the run.
    statusLine->installEventFilter(&watch);
    okButton->installEventFilter(&watch);
    searchByEnter("PRINT");
    // The condition in the watch rests on this hit: with a count that stayed 0, painting after the
    // scan would pass as well.
    EXPECT_EQ(state().search.hitCount, 1);
    EXPECT_TRUE(statusPaintedBusy);
    EXPECT_TRUE(okPaintedDisabled);
}

// A flat run paints nothing while it scans: its hits go into the list in
// one batch at the end.
TEST_F(SearchRunTest, ListsTheHitsOfAFlatRunInOneBatch)
{
    for (int n = 0; n < 50; ++n)
        tree.file("L" + std::to_string(n) + ".LST", "10 PRINT\r\n");
    startProgram();
    auto* list = qobject_cast<QAbstractItemView*>(widgetOf(windows(), MAIN_WINDOW, IDC_RESULTS));
    ASSERT_NE(list, nullptr);
    int batches = 0;
    // The model signals once per insertion, however many rows it brings, so adding the hits one by
    // one would count 50.
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, [&] { ++batches; });
    searchByEnter("PRINT");
    EXPECT_EQ(batches, 1);
    EXPECT_EQ(listEntries(IDC_RESULTS).size(), 50u);
    EXPECT_EQ(status(), "Gefunden: 50");
}

TEST_F(SearchRunTest, StaysQuietAboutNothingFoundWhileSearchingAtOnce)
{
    tree.file("A.LST", "10 PRINT\r\n");
    startProgram();
    setChecked(IDC_SEARCH_AT_ONCE, true);
    windows().setFocus(MAIN_WINDOW, IDC_SEARCH_TEXT);
    // The same search as in SaysSoWhenNothingWasFound, which gets a message box there; here the
    // status line alone tells the outcome.
    searchByEnter("GOSUB");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{});
    EXPECT_EQ(status(), "Gefunden: 0");
    EXPECT_EQ(listHorizontalExtent(windows(), MAIN_WINDOW, IDC_RESULTS), 10);
    EXPECT_EQ(focusedId(), IDC_SEARCH_TEXT);
}

TEST_F(SearchRunTest, PassesOverListingsThatAreGoneOrCannotBeRead)
{
    tree.file("DA.LST", "10 PRINT\r\n");
    tree.file("WEG.LST", "10 PRINT\r\n");
    tree.file(".VERSTECKT.LST", "10 PRINT\r\n");
    tree.file("ORDNER.LST", "10 PRINT\r\n");
    // Found and opened like a listing, but every read of it fails.
    tree.symlink("GESPERRT.LST", "/proc/self/mem");
    startProgram();
    // All five names are in the list, so each one missing from the hits was passed over by the run
    // and not by the fill.
    ASSERT_EQ(listEntries(IDC_LISTINGS).size(), 5u);
    // The link has to count as an existing file; otherwise it would be passed over for being
    // absent and no read would ever fail.
    ASSERT_TRUE(program->files().fileExists("GESPERRT.LST"));
    // Removed only after the start, so the list still names it.
    std::remove(tree.path("WEG.LST").c_str());
    // A listing replaced by a directory between the fill and the run.
    std::remove(tree.path("ORDNER.LST").c_str());
    tree.directory("ORDNER.LST");
    searchByEnter("PRINT");
    EXPECT_EQ(listEntries(IDC_RESULTS), std::vector<std::string>{"DA.LST"});
    EXPECT_EQ(status(), "Gefunden: 1");
    // A listing that cannot be read is skipped without a message.
    EXPECT_EQ(boxTexts(), std::vector<std::string>{});
}

TEST_F(SearchRunTest, FindsNothingInAnEmptyDirectory)
{
    startProgram();
    setChecked(IDC_SEARCH_AT_ONCE, true);
    searchByEnter("PRINT");
    // No listing at all ends like a search without hits: a count of 0, no width beyond the 10
    // pixels, and the focus still in the field.
    EXPECT_EQ(status(), "Gefunden: 0");
    EXPECT_EQ(listHorizontalExtent(windows(), MAIN_WINDOW, IDC_RESULTS), 10);
    EXPECT_EQ(focusedId(), IDC_SEARCH_TEXT);
}

} // namespace
} // namespace qen::test

namespace qen::test {
namespace {

// A click that the window system hands out only when events are processed
// next: for a flat run, which processes none, that is after its scan.
void postClick(QWidget* target)
{
    // A mouse event carries its position twice, relative to the widget and on the screen.
    const QPointF center = QRectF(target->rect()).center();
    const QPointF global = target->mapToGlobal(center);
    // The event queue takes ownership of posted events and deletes them after delivery, so they
    // must come from new.
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, center, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    // At the release the left button is the one that changed, but no longer one that is held.
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, center, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

TEST_F(SearchRunTest, InputGivenWhileAFlatRunIsBusyStartsNoCommandAfterIt)
{
    tree.file("A.LST", "10 PRINT\r\n");
    startProgram();
    typeSearchText("PRINT");
    clickControl(windows(), MAIN_WINDOW, IDOK);
    // Posted after the click on OK and before the turn that runs its search, so both clicks are
    // still waiting when the run ends.
    postClick(widgetOf(windows(), MAIN_WINDOW, IDCANCEL));
    postClick(widgetOf(windows(), MAIN_WINDOW, IDC_INFO));

    ASSERT_TRUE(program->runOneTurn());
    // Delivers the two clicks now that the run is over; the turns after it would carry out a
    // command they had queued.
    processPendingEvents();
    EXPECT_TRUE(runQueuedTurns());
    // Had Beenden been accepted, the quit would be requested; had the info button, its box would
    // be in the list below.
    EXPECT_FALSE(state().quitRequested);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{});
    // The search itself did take place, so the clicks really came during a run.
    EXPECT_EQ(status(), "Gefunden: 1");
}

} // namespace
} // namespace qen::test
