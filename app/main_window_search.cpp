#include "app/main_window_search.h"

#include "app/main_window_boxes.h"
#include "app/main_window_font.h"
#include "app/main_window_ids.h"
#include "search/directory_walk.h"
#include "search/hit_count.h"
#include "search/search_engine.h"

#include <algorithm>
#include <array>
#include <optional>

namespace qen {
namespace {

constexpr std::array commandControls = {
    IDOK, IDCANCEL, IDC_VIEW_FILE, IDC_LISTINGS, IDC_DIRECTORIES,
    IDC_DRIVES, IDC_RESULTS, IDC_INFO, IDC_LOAD,
};

const char* const busyText = "Bitte warten, durchsuche Dateien...";
const char* const emptyTermText = "Nach NICHTS suche ich nicht!";

constexpr int pollsPerFile = 3;
constexpr qint64 refreshIntervalMs = 20;

} // namespace

// The window while the engine runs, in two halves: the constructor keeps the
// focus, shows the busy text and disables the command controls; then
// disableWindowAndSelectMeasureFont disables the window and selects the font
// the hits are measured in. The destructor undoes whatever was done, on every
// way out of the run: the status line then tells the hits found, and the
// focus goes to the result list when there are any, else back where it was.
class MainWindowSearch::BusyState {
public:
    explicit BusyState(CommandContext& context) : context_(context), savedFocus_(context.windows.focusedControl())
    {
        context_.windows.setText(MAIN_WINDOW, IDC_STATUS, busyText);
        for (const int id : commandControls)
            context_.windows.enableControl(MAIN_WINDOW, id, false);
    }

    BusyState(const BusyState&) = delete;
    BusyState& operator=(const BusyState&) = delete;

    void disableWindowAndSelectMeasureFont()
    {
        context_.windows.enableWindow(MAIN_WINDOW, false);
        windowDisabled_ = true;
        measureFont_ = context_.windows.createFont(mainWindowFont());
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
        windows.setText(MAIN_WINDOW, IDC_STATUS, hitCountText(context_.state.search.hitCount));
        if (context_.state.search.hitCount > 0)
            windows.setFocus(MAIN_WINDOW, IDC_RESULTS);
        else if (savedFocus_)
            windows.setFocus(savedFocus_->window, savedFocus_->id);
    }

private:
    CommandContext& context_;
    std::optional<ControlRef> savedFocus_;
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
    context_.windows.listReset(MAIN_WINDOW, IDC_RESULTS);
    state_.searchTerm = SearchTerm(typedTerm(), matchCase() ? CaseMode::Match : CaseMode::Ignore).matched();
    if (refuseEmptyTerm())
        return;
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
    context_.windows.messageBox(emptyTermText, context_.state.appTitle, MB_OK);
    return true;
}

void MainWindowSearch::searchListedEntries()
{
    BusyState busy(context_);
    busy.disableWindowAndSelectMeasureFont();
    // The scan processes no messages, so the busy state is painted before it.
    context_.windows.updateWindow(MAIN_WINDOW);
    // No message is processed while a flat run scans, so the list and the
    // case option cannot change under it. A listing that cannot be opened or
    // read is passed over like a missing one rather than ending the program.
    SearchEngine engine(state_.searchTerm, matchCase());
    SearchSinks sinks;
    sinks.hit = [&](const std::string& name) { recordHit(name); };
    engine.searchListings(context_.files.currentDirectory(), listedEntries(), sinks);
    drainPendingMessages();
    showOutcome();
}

void MainWindowSearch::searchTree()
{
    BusyState busy(context_);
    sinceLastPoll_.invalidate();
    drainPendingMessages();
    busy.disableWindowAndSelectMeasureFont();
    // The case option is read once the queued input has been drained: from
    // then on the window is disabled and nothing can change it. A listing
    // that cannot be opened or read is passed over rather than ending the
    // program.
    SearchEngine engine(state_.searchTerm, matchCase());
    SearchSinks sinks;
    sinks.hit = [&](const std::string& path) { recordHit(path); };
    sinks.beforeFile = [&](const std::string&) { pollBeforeFileOfWalk(); };
    engine.searchTree(subdirectorySearchStart(context_.files), sinks);
    drainPendingMessages();
    showOutcome();
}

// A poll runs the whole of Qt's event processing, and after every hit a
// repaint of the result list is pending, so polling for every file would
// paint the window once per hit. The program's own messages therefore go
// through before every file, and everything else (paint requests, input,
// timers) at least every refreshIntervalMs, which is as often as a window
// needs to stay alive. The result list takes its batch of hits before the
// polls, so what they paint shows the hits found so far.
void MainWindowSearch::pollBeforeFileOfWalk()
{
    if (!context_.windows.hasPendingMessage() && sinceLastPoll_.isValid() &&
        sinceLastPoll_.elapsed() < refreshIntervalMs)
        return;
    listRecordedHitsIfDue();
    // The events these polls produce are dropped: no command runs inside a
    // search.
    for (int poll = 0; poll < pollsPerFile; ++poll)
        context_.events.pollEvent();
    sinceLastPoll_.start();
}

void MainWindowSearch::drainPendingMessages()
{
    while (context_.events.pollEvent().message != 0) {
    }
}

void MainWindowSearch::recordHit(const std::string& text)
{
    ++state_.hitCount;
    const int width = context_.measuring.textExtent(text).width;
    if (width > state_.maxNameWidth)
        state_.maxNameWidth = width;
    state_.unlistedHits.push_back(text);
}

void MainWindowSearch::listRecordedHits()
{
    context_.windows.listAddAll(MAIN_WINDOW, IDC_RESULTS, std::move(state_.unlistedHits));
    state_.unlistedHits.clear();
}

void MainWindowSearch::listRecordedHitsIfDue()
{
    const auto listed =
        static_cast<std::size_t>(std::max(context_.windows.listCount(MAIN_WINDOW, IDC_RESULTS), 0));
    if (!state_.unlistedHits.empty() && state_.unlistedHits.size() >= listed)
        listRecordedHits();
}

// Runs while the window is still busy, so the box about an empty result
// stands over the busy window.
void MainWindowSearch::showOutcome()
{
    listRecordedHits();
    context_.windows.listSetCurrentSelection(MAIN_WINDOW, IDC_RESULTS, 0);
    // While browsing with "sofort durchsuchen" every directory change runs a
    // search; a box after each one that found nothing would only be in the way.
    if (state_.hitCount == 0 && !searchAtOnce())
        context_.windows.messageBox("Suche erfolglos.\r" + state_.searchTerm + " in keinem Listing enthalten",
                                    context_.state.appTitle, MB_OK);
    else
        context_.windows.listSetHorizontalExtent(MAIN_WINDOW, IDC_RESULTS, state_.maxNameWidth + 10);
}

} // namespace qen
