#include "search/work_queues.h"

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

} // namespace
} // namespace qen::test
