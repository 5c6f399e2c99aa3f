#include "search/subdirectory_search.h"

#include "search/directory_walk.h"
#include "search/main_window_boxes.h"
#include "search/main_window_ids.h"
#include "search/search_engine.h"

#include <QElapsedTimer>

namespace qen {
namespace {

constexpr int pollsPerFile = 3;
constexpr qint64 refreshIntervalMs = 20;

// The polls before each file of the walk. A poll runs the whole of Qt's event
// processing, and after every hit a repaint of the result list is pending, so
// polling for every file would paint the window once per hit. The program's
// own messages therefore go through before every file, and everything else
// (paint requests, input, timers) at least every refreshIntervalMs, which is
// as often as a window needs to stay alive.
// The result list takes its batch of hits before the polls, so what they
// paint shows the hits found so far.
class WalkPolls {
public:
    explicit WalkPolls(SearchContext& run) : run_(run) {}

    void beforeFile()
    {
        if (!run_.windows.hasPendingMessage() && sinceLastPoll_.isValid() && sinceLastPoll_.elapsed() < refreshIntervalMs)
            return;
        listRecordedHitsIfDue(run_);
        // The events these polls produce are dropped: no command runs
        // inside a search.
        for (int poll = 0; poll < pollsPerFile; ++poll)
            run_.events.pollEvent();
        sinceLastPoll_.start();
    }

private:
    SearchContext& run_;
    QElapsedTimer sinceLastPoll_;
};

void walkAndScan(SearchContext& run, const std::string& startDir)
{
    // The case option is read once the queued input has been drained: from
    // then on the window is disabled and nothing can change it. A listing
    // that cannot be opened or read is passed over rather than ending the
    // program.
    SearchEngine engine(run.state.searchTerm, isMatchCaseChecked(run.windows));
    WalkPolls polls(run);
    SearchSinks sinks;
    sinks.hit = [&](const std::string& path) { recordHit(run, path); };
    sinks.beforeFile = [&](const std::string&) { polls.beforeFile(); };
    engine.searchTree(startDir, sinks);
}

} // namespace

std::string subdirectorySearchStart(const FileSystem& files)
{
    return startDirectory(files.currentDirectory());
}

void searchSubdirectories(SearchContext& run)
{
    run.windows.listReset(MAIN_WINDOW, IDC_RESULTS);
    readSearchTerm(run);
    if (refuseEmptyTerm(run))
        return;
    BusyRun busy = disableCommandControls(run);
    drainPendingMessages(run);
    disableWindowAndSelectMeasureFont(run, busy);
    walkAndScan(run, subdirectorySearchStart(run.files));
    drainPendingMessages(run);
    finishSearch(run, busy);
}

} // namespace qen
