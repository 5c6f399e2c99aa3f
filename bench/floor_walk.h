#pragma once
// What both floors share: the directories still to walk, handed to the
// threads one at a time, and which names are listings (as qen-suche takes
// them: *.LST in any case, not hidden).

#include <strings.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>

namespace {

class Directories {
public:
    explicit Directories(int threads) : busy_(threads) {}

    void add(std::string path)
    {
        {
            std::lock_guard lock(lock_);
            waiting_.push_back(std::move(path));
        }
        changed_.notify_one();
    }

    // The next directory; false once all are done.
    bool next(std::string& path)
    {
        std::unique_lock lock(lock_);
        --busy_;
        changed_.wait(lock, [&] { return !waiting_.empty() || busy_ == 0; });
        if (waiting_.empty()) {
            changed_.notify_all();
            return false;
        }
        ++busy_;
        path = std::move(waiting_.front());
        waiting_.pop_front();
        return true;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::string> waiting_;
    int busy_;
};

bool isListing(const char* name)
{
    const std::size_t length = std::strlen(name);
    return name[0] != '.' && length > 4 && ::strcasecmp(name + length - 4, ".LST") == 0;
}

} // namespace
