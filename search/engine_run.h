#pragma once
// The threads of one search and what they share: the inside of SearchRun
// (search_engine.h), which says what each call does.

#include "search/deadline.h"
#include "search/search_settings.h"
#include "search/search_sink.h"
#include "search/search_target.h"
#include "search/search_thread.h"
#include "search/work_queues.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace qen {

struct SharedSearchState;
class SearchWorker;

class EngineRun {
public:
    EngineRun(SearchSettings settings, SearchTarget target, SearchSink& sink);
    ~EngineRun();
    EngineRun(const EngineRun&) = delete;
    EngineRun& operator=(const EngineRun&) = delete;

    bool work(const Deadline& deadline);
    bool waitFor(const Deadline& deadline);
    void stop();
    bool outOfMemory() const;
    long long listingsSearched() const;
    std::size_t outputKept() const;

private:
    void searchTree(int startFd, std::string startPath);
    void searchNamed(int directoryFd, std::vector<std::string> names);
    // Starts threads until count of them work besides the caller.
    void startHelpers(unsigned count);
    void joinHelpers();
    // Until every helper has left its work, or the deadline has passed
    // (false); a stopped search may still have one inside a slow read.
    bool waitForHelpers(const Deadline& deadline);
    void ranOutOfMemory();
    void runItem(SearchWorker& worker, const WorkItem& item);
    void workAsHelper(SearchWorker& worker, unsigned index);

    std::unique_ptr<SharedSearchState> shared_;
    std::vector<std::unique_ptr<SearchWorker>> workers_;
    std::vector<SearchThread> helperThreads_;
    std::mutex helpersLock_;
    std::condition_variable helperLeft_;
    std::size_t helpersLeft_ = 0;
    unsigned threads_;
    bool started_ = false;
    bool callerWaits_ = false;
    bool helpersStarted_ = false;
    std::chrono::steady_clock::time_point startedAt_;
};

} // namespace qen
