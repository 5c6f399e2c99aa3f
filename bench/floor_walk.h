#pragma once
// What both floors share: the directories still to walk, handed to the
// threads one at a time, and which names are listings (as qen-suche takes
// them: *.LST in any case, not hidden).

#include <strings.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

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

// -j THREADS (else as many as the processors) and TREE, from the command
// line; false, after the usage on standard error, when they are not there.
bool readArguments(int argc, char** argv, const char* program, int& threads, const char*& tree)
{
    threads = static_cast<int>(std::thread::hardware_concurrency());
    int at = 1;
    if (argc > 2 && std::strcmp(argv[1], "-j") == 0) {
        threads = std::atoi(argv[2]);
        at = 3;
    }
    if (at >= argc || threads < 1) {
        std::fprintf(stderr, "usage: %s [-j THREADS] TREE\n", program);
        return false;
    }
    tree = argv[at];
    return true;
}

} // namespace
