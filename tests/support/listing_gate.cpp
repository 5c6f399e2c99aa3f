#include "tests/support/listing_gate.h"

#include <dlfcn.h>
#include <fcntl.h>

#include <atomic>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// The one gate, in static storage: a thread that saw the gate armed may
// still look at it after the ListingGate that armed it is gone.
struct Gate {
    std::atomic<bool> armed{false};
    std::mutex lock;
    std::condition_variable opened;
    std::string name;
    bool open = true;
    int arrivals = 0;
    std::function<void()> firstReached;
};

Gate& gate()
{
    static Gate* const theGate = new Gate;
    return *theGate;
}

const char* lastComponent(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

void pass(const char* path)
{
    Gate& g = gate();
    if (!g.armed.load() || path == nullptr)
        return;
    std::unique_lock guard(g.lock);
    if (g.name != lastComponent(path))
        return;
    if (++g.arrivals == 1 && g.firstReached)
        g.firstReached();
    g.opened.wait(guard, [&g] { return g.open; });
}

} // namespace

namespace qen::test {

ListingGate::ListingGate(std::string name)
{
    Gate& g = gate();
    std::lock_guard guard(g.lock);
    if (g.armed.load()) {
        std::fprintf(stderr, "ListingGate: a second gate while one is armed\n");
        std::abort();
    }
    g.name = std::move(name);
    g.open = false;
    g.arrivals = 0;
    g.armed.store(true);
    // Reads through io_uring open no listing by openat: the searches that
    // start while a gate lives read as without it, so that the gate holds.
    ::setenv("QEN_IO_URING", "0", 1);
}

ListingGate::~ListingGate()
{
    open();
    Gate& g = gate();
    std::lock_guard guard(g.lock);
    g.armed.store(false);
    g.name.clear();
    g.firstReached = nullptr;
    ::unsetenv("QEN_IO_URING");
}

void ListingGate::open()
{
    Gate& g = gate();
    {
        std::lock_guard guard(g.lock);
        g.open = true;
    }
    g.opened.notify_all();
}

void ListingGate::whenFirstReached(std::function<void()> reached)
{
    Gate& g = gate();
    std::lock_guard guard(g.lock);
    g.firstReached = std::move(reached);
}

int ListingGate::arrivals() const
{
    Gate& g = gate();
    std::lock_guard guard(g.lock);
    return g.arrivals;
}

} // namespace qen::test

namespace {

using OpenAtFunction = int (*)(int, const char*, int, ...);

OpenAtFunction systemFunction(const char* symbol)
{
    auto* function = reinterpret_cast<OpenAtFunction>(::dlsym(RTLD_NEXT, symbol));
    if (function == nullptr) {
        std::fprintf(stderr, "ListingGate: no %s after this program\n", symbol);
        std::abort();
    }
    return function;
}

// The file's mode follows the flags only when the call creates a file.
int openThrough(OpenAtFunction system, int directoryFd, const char* path, int flags, va_list arguments)
{
    const bool creates = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    const mode_t mode = creates ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
    pass(path);
    return system(directoryFd, path, flags, mode);
}

} // namespace

extern "C" {

int openat(int directoryFd, const char* path, int flags, ...)
{
    static const OpenAtFunction system = systemFunction("openat");
    va_list arguments;
    va_start(arguments, flags);
    const int fd = openThrough(system, directoryFd, path, flags, arguments);
    va_end(arguments);
    return fd;
}

} // extern "C"
