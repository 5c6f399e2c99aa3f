#pragma once
// Opening and closing files take the lock of the process's table of
// descriptors in the kernel. Many threads that open and close at once wait
// there for one another, and past a handful of them a search gets slower
// with every thread it adds. This gate lets a few threads at a time into
// the kernel for that; the others sleep in front of it until one comes out,
// which leaves their processors to the threads that scan. Every thread that
// enters leaves again after one call, so a sleeper is always woken.

#include <atomic>

namespace qen {

// Holds true: inside_ counts the threads between enter() and leave();
// waiting_ those asleep in enter() or about to be.
class DescriptorGate {
public:
    explicit DescriptorGate(int limit) : limit_(limit) {}

    void enter()
    {
        int inside = inside_.load(std::memory_order_relaxed);
        for (;;) {
            if (inside < limit_) {
                if (inside_.compare_exchange_weak(inside, inside + 1, std::memory_order_acquire))
                    return;
                continue;
            }
            waiting_.fetch_add(1, std::memory_order_seq_cst);
            inside = inside_.load(std::memory_order_seq_cst);
            if (inside >= limit_)
                inside_.wait(inside, std::memory_order_relaxed);
            waiting_.fetch_sub(1, std::memory_order_relaxed);
            inside = inside_.load(std::memory_order_relaxed);
        }
    }

    void leave()
    {
        inside_.fetch_sub(1, std::memory_order_seq_cst);
        // A waiter counts itself before it looks at inside_, and this looks
        // at the count after inside_ went down: one of the two sees the other.
        if (waiting_.load(std::memory_order_seq_cst) > 0)
            inside_.notify_one();
    }

private:
    const int limit_;
    std::atomic<int> inside_{0};
    std::atomic<int> waiting_{0};
};

} // namespace qen
