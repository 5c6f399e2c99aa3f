#include "app/main_window_search.h"

#include "app/main_window_boxes.h"
#include "app/main_window_font.h"
#include "app/main_window_ids.h"
#include "app/search_status_text.h"
#include "platform/fatal_error.h"
#include "platform/translation.h"
#include "search/directory_walk.h"
#include "search/search_engine.h"
#include "system/ansi_text.h"
#include "system/file_finder.h"
#include "system/text_arguments.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <mutex>
#include <optional>
#include <utility>

namespace qen {
namespace {

constexpr std::array commandControls = {
    IDOK, IDCANCEL, IDC_VIEW_FILE, IDC_LISTINGS, IDC_DIRECTORIES, IDC_DRIVES, IDC_RESULTS, IDC_INFO, IDC_LOAD,
};

const char* const emptyTermText = QT_TRANSLATE_NOOP("MainWindow", "Nach NICHTS suche ich nicht!");

constexpr int pollsPerSlice = 3;
// The time between two polls of a walk: as often as a window needs to stay
// alive.
constexpr auto walkSlice = std::chrono::milliseconds(20);
// The time between two batches of hits that a walk's hits are taken in.
constexpr auto hitsSlice = std::chrono::milliseconds(2);
// A walk shows how far it has come once it has run this long, and then
// anew at most this often.
constexpr auto progressAfter = std::chrono::milliseconds(500);
constexpr auto progressEvery = std::chrono::milliseconds(200);
// How long the end of the program waits for the walk's threads to leave
// their listings, its window already gone: a read on a hung network mount
// may never return.
constexpr auto quitGrace = std::chrono::seconds(1);

} // namespace

// The hits the engine delivers on its threads, one after the other in one
// block of bytes, until the window's thread takes them, a batch at a time.
class HitBatches : public SearchSink {
public:
    SinkReply hit(std::string_view path) override
    {
        std::lock_guard lock(lock_);
        if (closed_)
            return SinkReply::Stop;
        batch_.append(path);
        return SinkReply::Continue;
    }

    // Takes no more hits: a stopped search shows what it had found when
    // it was stopped.
    void close()
    {
        std::lock_guard lock(lock_);
        closed_ = true;
    }

    TextBatch take()
    {
        std::lock_guard lock(lock_);
        return std::exchange(batch_, {});
    }

private:
    std::mutex lock_;
    TextBatch batch_;
    bool closed_ = false;
};

// The window while the engine runs, in two halves: the constructor keeps the
// focus, shows the busy text and disables the command controls; then
// disableWindowAndSelectMeasureFont disables the window and selects the font
// the hits are measured in. The destructor undoes whatever was done, on every
// way out of the run: the status line then tells the hits found, and the
// focus goes to the result list when there are any, else back where it was.
class MainWindowSearch::BusyState {
public:
    using WhileDisabled = WindowSystem::WhileDisabled;

    BusyState(CommandContext& context, WhileDisabled whileDisabled)
        : context_(context), savedFocus_(context.windows.focusedControl()), whileDisabled_(whileDisabled)
    {
        context_.windows.setText(MAIN_WINDOW, IDC_STATUS, searchBusyText());
        for (const int id : commandControls)
            if (id != IDCANCEL || whileDisabled_ == WhileDisabled::DropAll)
                context_.windows.enableControl(MAIN_WINDOW, id, false);
    }

    BusyState(const BusyState&) = delete;
    BusyState& operator=(const BusyState&) = delete;

    void disableWindowAndSelectMeasureFont()
    {
        context_.windows.enableWindow(MAIN_WINDOW, false, whileDisabled_);
        windowDisabled_ = true;
        measureFont_ = context_.windows.createFont(mainWindowFont(context_.state.windowFontFit));
        context_.measuring.select(measureFont_);
    }

    ~BusyState()
    {
        WindowSystem& windows = context_.windows;
        if (measureFont_ != 0) {
            context_.measuring.select(windows.systemFont());
            windows.deleteFont(measureFont_);
        }
        if (windowDisabled_)
            windows.enableWindow(MAIN_WINDOW, true);
        for (const int id : commandControls)
            windows.enableControl(MAIN_WINDOW, id, true);
        const SearchState& search = context_.state.search;
        windows.setText(MAIN_WINDOW, IDC_STATUS,
                        search.stopped ? stoppedSearchText(search.hitCount) : foundText(search.hitCount));
        if (context_.state.search.hitCount > 0)
            windows.setFocus(MAIN_WINDOW, IDC_RESULTS);
        else if (savedFocus_)
            windows.setFocus(savedFocus_->window, savedFocus_->id);
    }

private:
    CommandContext& context_;
    std::optional<ControlRef> savedFocus_;
    WhileDisabled whileDisabled_;
    bool windowDisabled_ = false;
    FontId measureFont_ = 0;
};

std::string subdirectorySearchStart(const FileSystem& files)
{
    return startDirectory(files.currentDirectory());
}

void MainWindowSearch::runSearch()
{
    state_.hitCount = 0;
    state_.maxNameWidth = 0;
    state_.stopped = false;
    context_.windows.listReset(MAIN_WINDOW, IDC_RESULTS);
    state_.searchTerm = SearchTerm(typedTerm(), caseModeFor(matchCase())).matchedText();
    if (refuseEmptyTerm())
        return;
    state_.matchers = fixedTermMatchers(state_.searchTerm);
    if (inSubdirectories())
        searchTree();
    else
        searchListedEntries();
}

std::string MainWindowSearch::typedTerm() const
{
    return context_.windows.typedText(MAIN_WINDOW, IDC_SEARCH_TEXT);
}

bool MainWindowSearch::matchCase() const
{
    return isMatchCaseChecked(context_.windows);
}

bool MainWindowSearch::inSubdirectories() const
{
    return isChecked(context_.windows, IDC_SUBDIRECTORIES);
}

bool MainWindowSearch::searchAtOnce() const
{
    return isChecked(context_.windows, IDC_SEARCH_AT_ONCE);
}

std::vector<std::string> MainWindowSearch::listedEntries() const
{
    std::vector<std::string> names;
    const int count = context_.windows.listCount(MAIN_WINDOW, IDC_LISTINGS);
    for (int index = 0; index < count; ++index)
        names.push_back(context_.windows.listText(MAIN_WINDOW, IDC_LISTINGS, index).value_or(""));
    return names;
}

bool MainWindowSearch::refuseEmptyTerm()
{
    if (!state_.searchTerm.empty())
        return false;
    context_.windows.messageBox(uiText("MainWindow", emptyTermText), context_.state.appTitle, MB_OK);
    return true;
}

SearchSettings MainWindowSearch::engineSettings() const
{
    // The term as it was read, in the case mode the box has now.
    const CaseMode caseMode = caseModeFor(matchCase());
    SearchSettings settings{state_.matchers.forCase(caseMode), defaultSearchThreads(), {}};
    settings.beforeListing = state_.beforeListing;
    return settings;
}

// A flat search processes no message: this thread works on it too, and
// starts others only when it does not end at once. A walk runs on threads
// of its own while this one records and polls.
void MainWindowSearch::runOnEngine(SearchRun& run, HitBatches& hits, Polls polls)
{
    const auto recordBatch = [&] { recordHits(hits.take()); };
    if (polls == Polls::None) {
        run.work();
        recordBatch();
    }
    const auto started = std::chrono::steady_clock::now();
    auto nextPoll = started + walkSlice;
    auto nextProgress = started + progressAfter;
    std::optional<std::chrono::steady_clock::time_point> quitBy;
    while (polls == Polls::BetweenSlices) {
        // The hits are measured while the search goes on, not all at its end.
        const bool over = run.waitFor(std::chrono::steady_clock::now() + hitsSlice);
        recordBatch();
        if (over)
            break;
        const auto now = std::chrono::steady_clock::now();
        if (now >= nextProgress) {
            showProgress(run.listingsSearched());
            nextProgress = now + progressEvery;
        }
        // The program's own messages wait for no more than a moment.
        if (context_.windows.hasPendingMessage() || now >= nextPoll) {
            if (const WayOut wayOut = pollBetweenSlices(); wayOut != WayOut::None) {
                state_.stopped = true;
                hits.close();
                run.stop();
                if (wayOut == WayOut::Quit && !quitBy) {
                    context_.state.quitRequested = true;
                    context_.windows.hideWindow(MAIN_WINDOW);
                    quitBy = std::chrono::steady_clock::now() + quitGrace;
                }
            }
            nextPoll = std::chrono::steady_clock::now() + walkSlice;
        }
        if (quitBy && now >= *quitBy && context_.state.endWithoutWaiting)
            context_.state.endWithoutWaiting();
    }
    // A lack of memory is a basic step that failed.
    if (run.outOfMemory())
        reportFatalError(context_.windows, FATAL_OUT_OF_MEMORY);
}

void MainWindowSearch::showProgress(long long listingsSearched)
{
    context_.windows.setText(MAIN_WINDOW, IDC_STATUS, searchProgressText(listingsSearched));
}

void MainWindowSearch::searchListedEntries()
{
    BusyState busy(context_, BusyState::WhileDisabled::DropAll);
    busy.disableWindowAndSelectMeasureFont();
    // The scan processes no messages, so the busy state is painted before it.
    context_.windows.updateWindow(MAIN_WINDOW);
    // No message is processed while a flat run scans, so the list and the
    // case option cannot change under it. A listing that cannot be opened or
    // read is passed over like a missing one rather than ending the program.
    const int directory = openDirectoryAt(AT_FDCWD, context_.files.currentDirectory(), Follow::Yes);
    if (directory >= 0) {
        HitBatches hits;
        SearchRun run(engineSettings(), SearchTarget::listings(directory, listedEntries()), hits);
        runOnEngine(run, hits, Polls::None);
        ::close(directory);
    }
    drainPendingMessages(WaysOut::Dropped);
    showOutcome();
}

// A walk on its own threads, started at once, and the hits it delivers.
class MainWindowSearch::Walk {
public:
    Walk(SearchSettings settings, int directory, const std::string& start, CaseMode caseMode)
        : run(std::move(settings), SearchTarget::tree(directory, start), hits), caseMode(caseMode)
    {
        run.waitFor(std::chrono::steady_clock::now()); // starts its threads and returns
    }

    HitBatches hits;
    SearchRun run;
    const CaseMode caseMode;
};

void MainWindowSearch::searchTree()
{
    BusyState busy(context_, BusyState::WhileDisabled::TakeCancel);
    // The walk starts before the queued input is drained, so that it runs
    // while the busy state is painted. A listing that cannot be opened or
    // read is passed over rather than ending the program; so is a directory.
    const std::string start = subdirectorySearchStart(context_.files);
    const int directory = openDirectoryAt(AT_FDCWD, start, Follow::Yes);
    std::optional<Walk> walk;
    if (directory >= 0)
        walk.emplace(engineSettings(), directory, start, caseModeFor(matchCase()));
    drainPendingMessages(WaysOut::Dropped);
    busy.disableWindowAndSelectMeasureFont();
    if (walk) {
        // The case option holds as the drain left it: from then on the
        // window is disabled and nothing can change it. Input the drain let
        // through may have changed it; the walk then starts anew with it
        // (no hit is taken before this).
        if (walk->caseMode != caseModeFor(matchCase())) {
            walk.reset();
            walk.emplace(engineSettings(), directory, start, caseModeFor(matchCase()));
        }
        runOnEngine(walk->run, walk->hits, Polls::BetweenSlices);
        walk.reset();
        ::close(directory);
    }
    // What the last polls left to paint is painted with the outcome.
    context_.windows.holdPainting(MAIN_WINDOW, true);
    drainPendingMessages(WaysOut::Taken);
    context_.windows.holdPainting(MAIN_WINDOW, false);
    showOutcome();
}

// The result list takes its batch of hits before the polls, so what they
// paint shows the hits found so far. No command runs inside a search: of
// the events these polls produce only the ways out are taken, the end of
// the program first.
MainWindowSearch::WayOut MainWindowSearch::pollBetweenSlices()
{
    listRecordedHitsIfDue();
    WayOut taken = WayOut::None;
    for (int poll = 0; poll < pollsPerSlice; ++poll)
        taken = std::max(taken, wayOut(context_.events.pollEvent()));
    return taken;
}

// Esc stops the search and shows what it found; "&Beenden" and the close
// box end the program.
MainWindowSearch::WayOut MainWindowSearch::wayOut(const UiEvent& event)
{
    if (event.kind == UiEventKind::Close || (event.message == WM_COMMAND && event.controlId == IDCANCEL))
        return WayOut::Quit;
    if (event.message == WM_KEYDOWN && event.key == VK_ESCAPE)
        return WayOut::Stop;
    return WayOut::None;
}

// Once a walk is over, the end of the program given meanwhile is still
// taken; a stop has nothing left to stop.
void MainWindowSearch::drainPendingMessages(WaysOut waysOut)
{
    for (;;) {
        const UiEvent& event = context_.events.pollEvent();
        if (event.message == 0)
            return;
        if (waysOut == WaysOut::Taken && wayOut(event) == WayOut::Quit)
            context_.state.quitRequested = true;
    }
}

void MainWindowSearch::recordHits(TextBatch hits)
{
    state_.hitCount += static_cast<long>(hits.size());
    state_.maxNameWidth = std::max(state_.maxNameWidth, context_.measuring.widestTextWidth(hits));
    context_.windows.listQueue(MAIN_WINDOW, IDC_RESULTS, std::move(hits));
}

void MainWindowSearch::listRecordedHits()
{
    context_.windows.listShowQueued(MAIN_WINDOW, IDC_RESULTS);
}

void MainWindowSearch::listRecordedHitsIfDue()
{
    const int unlisted = context_.windows.listQueuedCount(MAIN_WINDOW, IDC_RESULTS);
    if (unlisted > 0 && unlisted >= context_.windows.listCount(MAIN_WINDOW, IDC_RESULTS))
        listRecordedHits();
}

// Runs while the window is still busy, so the box about an empty result
// stands over the busy window.
void MainWindowSearch::showOutcome()
{
    listRecordedHits();
    // While browsing with "sofort durchsuchen" every directory change runs a
    // search; a box after each one that found nothing would only be in the
    // way. One that was stopped, or ends the program, says so itself.
    const bool reportNothingFound = state_.hitCount == 0 && !searchAtOnce() && !state_.stopped;
    // The extent before the selection, which lays the list out: so it is
    // laid out once, not once more for the extent.
    if (!reportNothingFound)
        context_.windows.listSetHorizontalExtent(MAIN_WINDOW, IDC_RESULTS, state_.maxNameWidth + 10);
    context_.windows.listSetCurrentSelection(MAIN_WINDOW, IDC_RESULTS, 0);
    if (reportNothingFound)
        context_.windows.messageBox(withArguments(uiText("MainWindow",
                                                         "Suche erfolglos.\r%1 in keinem Listing enthalten"),
                                                  {state_.searchTerm}),
                                    context_.state.appTitle, MB_OK);
}

} // namespace qen
