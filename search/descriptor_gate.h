#pragma once
// Opening and closing files take the lock of the process's table of
// descriptors in the kernel. Many threads that open and close at once wait
// there for one another, and past a handful of them a search gets slower
// with every thread it adds. This gate lets a few threads at a time into
// the kernel for that; the others wait a moment in front of it, which is
// cheaper than waiting in the kernel. A thread that has waited long enough
// goes in all the same, so nothing here can stop a search: the gate only
// spreads the openings out.

#include <atomic>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace qen {

// Holds true: inside_ counts the threads between enter() and leave().
class DescriptorGate {
public:
    explicit DescriptorGate(int limit) : limit_(limit) {}

    void enter()
    {
        for (int round = 0; round < patience; ++round) {
            int inside = inside_.load(std::memory_order_relaxed);
            if (inside < limit_ && inside_.compare_exchange_weak(inside, inside + 1, std::memory_order_acquire))
                return;
            pause();
        }
        inside_.fetch_add(1, std::memory_order_acquire);
    }

    void leave() { inside_.fetch_sub(1, std::memory_order_release); }

private:
    // Rounds of waiting, each a short pause of the processor: about as long
    // as a few openings take.
    static constexpr int patience = 2000;

    static void pause()
    {
#if defined(__x86_64__) || defined(__i386__)
        _mm_pause();
#endif
    }

    const int limit_;
    std::atomic<int> inside_{0};
};

} // namespace qen
