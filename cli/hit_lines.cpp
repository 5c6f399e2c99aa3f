#include "cli/hit_lines.h"

#include "cli/hit_format.h"
#include "cli/output_stream.h"
#include "platform/file_reader.h"
#include "search/listing_lines.h"

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace qen {

namespace {

// What one hit contributes to the output.
struct HitText {
    std::string text;
    int error = 0;
};

HitText linesOf(const HitLinesRequest& request, const std::string& hit)
{
    HitText result;
    FileReader file;
    if (file.openFoundAt(request.directoryFd, hit) != 0) {
        result.error = errno;
        return result;
    }
    // Replaced by something that is not a listing since the search: nothing
    // to show, as the search would not have shown it.
    if (file.confirmRegular() != 0)
        return result;
    result.error = forEachMatchingLine(file, request.term, request.matchCase, [&](const MatchingLine& line) {
        appendHitLine(result.text, hit, line, request.term.size(), request.format);
    });
    return result;
}

// Hands a finished hit to the output, in order; false once output failed.
bool deliver(HitText& done, const std::string& hit, OutputStream& out, const HitLinesFailure& failure)
{
    out.write(done.text);
    if (done.error != 0)
        failure(hit, done.error);
    return out.error() == 0;
}

// Workers take hits in order and leave their text in a ring of slots; the
// calling thread writes the slots in order. A worker waits while it is a
// ring ahead of the writer, so a slow reader keeps the memory bounded.
class ParallelLines {
public:
    ParallelLines(const HitLinesRequest& request) : request_(request), slots_(request.threads * slotsPerThread) {}

    void run(OutputStream& out, const HitLinesFailure& failure)
    {
        std::vector<std::thread> workers;
        for (unsigned i = 0; i < request_.threads; ++i)
            workers.emplace_back([this] { work(); });
        for (std::size_t index = 0; index < request_.hits.size(); ++index) {
            HitText done;
            {
                std::unique_lock lock(mutex_);
                Slot& slot = slots_[index % slots_.size()];
                filled_.wait(lock, [&] { return slot.ready; });
                done = std::move(slot.hit);
                slot.ready = false;
                written_ = index + 1;
            }
            freed_.notify_all();
            if (!deliver(done, request_.hits[index], out, failure))
                break;
        }
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        freed_.notify_all();
        for (auto& worker : workers)
            worker.join();
    }

private:
    static constexpr unsigned slotsPerThread = 16;

    struct Slot {
        HitText hit;
        bool ready = false;
    };

    void work()
    {
        for (;;) {
            std::size_t index;
            {
                std::unique_lock lock(mutex_);
                freed_.wait(lock, [&] { return stopped_ || next_ < written_ + slots_.size(); });
                if (stopped_ || next_ >= request_.hits.size())
                    return;
                index = next_++;
            }
            HitText hit = linesOf(request_, request_.hits[index]);
            {
                std::lock_guard lock(mutex_);
                slots_[index % slots_.size()] = {std::move(hit), true};
            }
            filled_.notify_one();
        }
    }

    const HitLinesRequest& request_;
    std::vector<Slot> slots_;
    std::mutex mutex_;
    std::condition_variable filled_; // a slot became ready
    std::condition_variable freed_;  // the writer took a slot, or stopped
    std::size_t next_ = 0;           // the next hit a worker takes
    std::size_t written_ = 0;        // hits the writer has taken
    bool stopped_ = false;
};

} // namespace

void writeHitLines(const HitLinesRequest& request, OutputStream& out, const HitLinesFailure& failure)
{
    if (request.threads <= 1 || request.hits.size() <= 1) {
        for (const std::string& hit : request.hits) {
            HitText done = linesOf(request, hit);
            if (!deliver(done, hit, out, failure))
                return;
        }
        return;
    }
    ParallelLines(request).run(out, failure);
}

} // namespace qen
