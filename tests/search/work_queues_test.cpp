#include "search/work_queues.h"

#include "search/walk_tree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace qen::test {
namespace {

using namespace std::chrono_literals;

// The helpers may run out of work and fall asleep before the first thread
// says it will only wait; the search is finished all the same.
TEST(WorkQueues, HelpersAsleepBeforeTheFirstThreadWaitsStillFinish)
{
    WorkQueues queues(3, 1024);
    std::vector<std::thread> helpers;
    for (int i = 0; i < 2; ++i) {
        const unsigned index = queues.addThread();
        helpers.emplace_back([&queues, index] {
            WorkItem item;
            while (queues.take(index, item) == WorkQueues::Taken::Work) {
            }
        });
    }
    while (queues.threadsAtWork() > 1)
        std::this_thread::sleep_for(1ms);

    queues.firstThreadOnlyWaits();
    const bool finished = queues.waitUntilFinished(std::chrono::steady_clock::now() + 10s);
    if (!finished)
        queues.stop();
    for (std::thread& helper : helpers)
        helper.join();
    EXPECT_TRUE(finished);
}

// While the output waits, a thread takes the earliest item of all stacks
// rather than steal the oldest, and work that comes in after it looked and
// lies before the next of the same directory goes first.
TEST(WorkQueues, WhileCrowdedTheEarliestItemOfAllStacksIsTakenAgainOnceWorkCame)
{
    WalkEntry rootEntry;
    WalkDirectory root(nullptr, &rootEntry);
    EntryBlock block = entriesNamed({"B.LST", "C.LST", "D.LST"});
    const auto listing = [&](std::size_t i) { return WorkItem{&block.entries[i], &root}; };
    const auto name = [](const WorkItem& item) { return std::string(item.entry->name()); };

    WorkQueues queues(2, 1024);
    queues.takeEarliestWhen([] { return true; });
    const unsigned other = queues.addThread();
    const WorkItem cAndD[] = {listing(1), listing(2)};
    queues.push(0, cAndD, 2);

    WorkItem item;
    ASSERT_EQ(queues.take(other, item), WorkQueues::Taken::Work);
    EXPECT_EQ(name(item), "C.LST");
    const WorkItem b = listing(0);
    queues.push(other, &b, 1);
    ASSERT_EQ(queues.take(other, item), WorkQueues::Taken::Work);
    EXPECT_EQ(name(item), "B.LST");
    ASSERT_EQ(queues.take(other, item), WorkQueues::Taken::Work);
    EXPECT_EQ(name(item), "D.LST");
}

} // namespace
} // namespace qen::test
