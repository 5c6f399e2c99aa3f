#include "search/engine_run.h"

#include "search/search_worker.h"
#include "system/address_space.h"
#include "system/descriptor_table.h"
#include "system/result_order.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace qen {

namespace {

// Directories the walk keeps open besides one a thread: enough for the
// levels a thread comes back to in ordinary trees.
constexpr unsigned levelsKeptOpen = 64;
// Descriptors a thread holds at most at once besides the directories kept:
// one it pinned past them, and two it opens (its listing, a directory it
// lists or opens).
constexpr unsigned descriptorsPerThread = 3;
// Descriptors left to the rest of the process, at most: an eighth of
// those free under a tight limit, where every directory kept open saves
// the walk through a deep tree many opens.
constexpr unsigned descriptorsSpared = 32;
// Threads a search takes at most, however many it is given: more would
// only wait on one another for the kernel and hold their buffers.
constexpr unsigned mostThreads = 256;

// The stack of a helper: what it holds at most is a few blocks of a
// listing's lines and the matcher's state, on the heap; room to spare.
constexpr std::size_t helperStack = 1024 * 1024;

// A flat search of a small directory is over before threads would help:
// they start once it has run this long.
constexpr auto flatSearchAloneFor = std::chrono::milliseconds(1);

struct DescriptorBudget {
    unsigned threads;
    std::size_t directoriesOpen;
};

// Makes the process's table of descriptors hold what the search may open
// (so that it need not grow while threads run). What the search may open
// is what is free of the limit, the descriptors the process holds already
// (inherited ones too) counted; under a tight limit the search keeps fewer
// directories open, and takes fewer threads, down to one thread that keeps
// one. The search's own copy of its start is counted.
DescriptorBudget budgetDescriptors(unsigned threads)
{
    const unsigned held = static_cast<unsigned>(std::max(descriptorsOpen(), 0)) + 1;
    const unsigned wanted = held + levelsKeptOpen + threads * (1 + descriptorsPerThread) + descriptorsSpared;
    const unsigned room = static_cast<unsigned>(std::max(reserveDescriptorTable(static_cast<int>(wanted)), 0));
    const unsigned free = room > held ? room - held : 0;
    const unsigned usable = free - std::min(descriptorsSpared, free / 8);
    threads = std::clamp(usable / (2 * descriptorsPerThread), 1u, threads);
    const unsigned directories = usable > threads * descriptorsPerThread + 1 ? usable - threads * descriptorsPerThread
                                                                             : 1;
    return {threads, std::min<std::size_t>(directories, levelsKeptOpen + threads)};
}

// QEN_IO_URING=0 in the environment reads every listing as without io_uring.
bool ringsWanted()
{
    const char* setting = std::getenv("QEN_IO_URING");
    return setting == nullptr || std::strcmp(setting, "0") != 0;
}

int duplicated(int fd)
{
    return ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

} // namespace

unsigned defaultSearchThreads()
{
    cpu_set_t processors;
    CPU_ZERO(&processors);
    if (::sched_getaffinity(0, sizeof processors, &processors) == 0 && CPU_COUNT(&processors) > 0)
        return static_cast<unsigned>(CPU_COUNT(&processors));
    return std::max(std::thread::hardware_concurrency(), 1u);
}

EngineRun::EngineRun(SearchSettings settings, SearchTarget target, SearchSink& sink)
    : threads_(std::clamp(settings.threads, 1u, mostThreads))
{
    if (threads_ > 1)
        shareHeapsUnderAddressLimit();
    const DescriptorBudget budget = budgetDescriptors(threads_);
    threads_ = budget.threads;
    // A stack for each thread, the caller's too when only it waits.
    shared_ = std::make_unique<SharedSearchState>(std::move(settings), sink, threads_ + 1, budget.directoriesOpen);
    shared_->readThroughRings = ringsWanted() && ioUringOffered();
    workers_.reserve(threads_ + 1);
    workers_.push_back(std::make_unique<SearchWorker>(*shared_, 0));
    shared_->target = target.kind;
    if (target.kind == SearchTarget::Kind::Tree)
        searchTree(target.directoryFd, std::move(target.startPath));
    else
        searchNamed(target.directoryFd, std::move(target.names));
}

EngineRun::~EngineRun()
{
    stop();
    joinHelpers();
}

void EngineRun::searchTree(int startFd, std::string startPath)
{
    SharedSearchState& shared = *shared_;
    shared.root.directory = std::make_unique<WalkDirectory>(nullptr, &shared.root);
    WalkDirectory& start = *shared.root.directory;
    shared.directories.adoptStart(start, duplicated(startFd));
    shared.rootPath = startPath;
    shared.results.begin(start, std::move(startPath));
    const WorkItem item{&shared.root, &start};
    shared.queues.push(0, &item, 1);
}

void EngineRun::searchNamed(int directoryFd, std::vector<std::string> names)
{
    SharedSearchState& shared = *shared_;
    shared.root.directory = std::make_unique<WalkDirectory>(nullptr, &shared.root);
    WalkDirectory& directory = *shared.root.directory;
    shared.directories.adoptStart(directory, duplicated(directoryFd));
    const std::vector<std::size_t> order = resultOrderOf(names);
    EntryBlock block = entriesNamed(names, order);
    directory.entries = std::move(block.entries);
    directory.names.push_back(std::move(block.names));
    directory.entryCount = directory.listedCount = names.size();
    directory.usesLeft.store(static_cast<std::uint32_t>(names.size()));
    shared.queues.entriesListed(names.size());
    std::vector<WorkItem> items;
    for (std::size_t i = 0; i < order.size(); ++i)
        items.push_back(WorkItem{&directory.entries[i], &directory});
    shared.root.state.store(EntryClaimed | EntryDone);
    shared.results.begin(directory, {});
    shared.queues.push(0, items.data(), items.size());
    threads_ = std::min<unsigned>(threads_, static_cast<unsigned>(std::max<std::size_t>(names.size(), 1)));
}

void EngineRun::startHelpers(unsigned count)
{
    helpersStarted_ = true;
    // A thread the system cannot give is done without: the search runs on
    // those it has, on the calling thread alone if need be. A search that
    // was stopped meanwhile (its reader has quit) takes no more.
    while (workers_.size() < count + 1 && !shared_->queues.stopping()) {
        const unsigned index = shared_->queues.addThread();
        try {
            workers_.push_back(std::make_unique<SearchWorker>(*shared_, index));
            helperThreads_.emplace_back(helperStack,
                                        [this, &worker = *workers_.back(), index] { workAsHelper(worker, index); });
        } catch (const std::exception&) { // no thread, or no memory for it
            shared_->queues.threadNotStarted();
            workers_.resize(helperThreads_.size() + 1);
            return;
        }
    }
}

void EngineRun::ranOutOfMemory()
{
    shared_->outOfMemory.store(true);
    shared_->queues.stop();
}

void EngineRun::runItem(SearchWorker& worker, const WorkItem& item)
{
    try {
        worker.process(item);
    } catch (const std::bad_alloc&) {
        ranOutOfMemory();
    }
}

void EngineRun::workAsHelper(SearchWorker& worker, unsigned index)
{
    // A new thread starts on the processor of the thread that made it,
    // which goes on searching there; the two would share it until the
    // kernel balanced them (milliseconds, longer on a busy machine). A
    // thread that wakes from a sleep is woken where a processor is free.
    std::this_thread::sleep_for(std::chrono::microseconds(1));
    try {
        WorkItem item;
        while (shared_->queues.take(index, item) == WorkQueues::Taken::Work)
            runItem(worker, item);
    } catch (const std::bad_alloc&) {
        ranOutOfMemory();
    }
    worker.leave();
    std::lock_guard lock(helpersLock_);
    ++helpersLeft_;
    helperLeft_.notify_all();
}

bool EngineRun::waitForHelpers(const Deadline& deadline)
{
    std::unique_lock lock(helpersLock_);
    const auto allLeft = [&] { return helpersLeft_ == helperThreads_.size(); };
    if (!deadline) {
        helperLeft_.wait(lock, allLeft);
        return true;
    }
    return helperLeft_.wait_until(lock, *deadline, allLeft);
}

void EngineRun::joinHelpers()
{
    for (SearchThread& helper : helperThreads_)
        helper.join();
    helperThreads_.clear();
    std::lock_guard lock(helpersLock_);
    helpersLeft_ = 0;
}

bool EngineRun::waitFor(const Deadline& deadline)
{
    if (!started_) {
        started_ = true;
        startHelpers(threads_);
        callerWaits_ = !helperThreads_.empty();
        if (callerWaits_)
            shared_->queues.firstThreadOnlyWaits();
    }
    if (!callerWaits_)
        return work(deadline);
    if (!shared_->queues.waitUntilFinished(deadline) || !waitForHelpers(deadline))
        return false;
    joinHelpers();
    return true;
}

bool EngineRun::work(const Deadline& deadline)
{
    if (!started_) {
        started_ = true;
        startedAt_ = std::chrono::steady_clock::now();
        if (shared_->target == SearchTarget::Kind::Tree && threads_ > 1)
            startHelpers(threads_ - 1);
    }
    WorkItem item;
    for (;;) {
        WorkQueues::Taken taken = WorkQueues::Taken::Finished;
        try {
            taken = shared_->queues.take(0, item, deadline);
        } catch (const std::bad_alloc&) {
            ranOutOfMemory();
        }
        switch (taken) {
        case WorkQueues::Taken::Work:
            runItem(*workers_[0], item);
            if (!helpersStarted_ && threads_ > 1 && std::chrono::steady_clock::now() - startedAt_ >= flatSearchAloneFor)
                startHelpers(threads_ - 1);
            break;
        case WorkQueues::Taken::DeadlinePassed: return false;
        case WorkQueues::Taken::Finished: joinHelpers(); return true;
        }
    }
}

void EngineRun::stop()
{
    shared_->queues.stop();
}

bool EngineRun::outOfMemory() const
{
    return shared_->outOfMemory.load();
}

std::size_t EngineRun::outputKept() const
{
    return shared_->results.outputKept();
}

long long EngineRun::listingsSearched() const
{
    return shared_->listingsSearched.load(std::memory_order_relaxed);
}

} // namespace qen
