// Preloaded into a program under test (LD_PRELOAD), this makes the listing
// of every directory fail with EIO after QEN_DIRECTORY_FAILS_AFTER entries
// besides "." and ".." (default 100), as a failing disk does part of the way
// through a large directory.
//
// With QEN_OPENS_FAIL_EVERY set to N, listings do not fail; instead every
// Nth open relative to a directory's descriptor (openat with a descriptor,
// not the working directory) fails with EMFILE, as when other threads of
// the process hold every descriptor for a moment.

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace {

using ReadDirectory = dirent* (*)(DIR*);

long opensBetweenFailures()
{
    static const long every = [] {
        const char* setting = std::getenv("QEN_OPENS_FAIL_EVERY");
        return setting != nullptr ? std::atol(setting) : 0;
    }();
    return every;
}

// The mode an open that creates a file is given after its flags.
mode_t modeOf(int flags, va_list arguments)
{
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

std::size_t entriesBeforeFailure()
{
    if (opensBetweenFailures() > 0)
        return static_cast<std::size_t>(-1);
    static const std::size_t after = [] {
        const char* setting = std::getenv("QEN_DIRECTORY_FAILS_AFTER");
        const long value = setting != nullptr ? std::atol(setting) : 0;
        return value > 0 ? static_cast<std::size_t>(value) : std::size_t{100};
    }();
    return after;
}

// Entries handed over so far, by stream; the search lists on several threads.
std::mutex lock;
std::map<DIR*, std::size_t> handedOver;

} // namespace

extern "C" {

dirent* readdir(DIR* directory)
{
    static const auto real = reinterpret_cast<ReadDirectory>(::dlsym(RTLD_NEXT, "readdir"));
    {
        std::lock_guard guard(lock);
        if (handedOver[directory] >= entriesBeforeFailure()) {
            errno = EIO;
            return nullptr;
        }
    }
    dirent* entry = real(directory);
    if (entry != nullptr && std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
        std::lock_guard guard(lock);
        ++handedOver[directory];
    }
    return entry;
}

int openat(int directoryFd, const char* path, int flags, ...)
{
    using OpenAt = int (*)(int, const char*, int, ...);
    static const auto real = reinterpret_cast<OpenAt>(::dlsym(RTLD_NEXT, "openat"));
    static std::atomic<long> opens{0};
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    const long every = opensBetweenFailures();
    if (every > 0 && directoryFd != AT_FDCWD && ++opens % every == 0) {
        errno = EMFILE;
        return -1;
    }
    return real(directoryFd, path, flags, mode);
}

int openat64(int directoryFd, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openat(directoryFd, path, flags, mode);
}

int closedir(DIR* directory)
{
    using CloseDirectory = int (*)(DIR*);
    static const auto real = reinterpret_cast<CloseDirectory>(::dlsym(RTLD_NEXT, "closedir"));
    {
        std::lock_guard guard(lock);
        handedOver.erase(directory);
    }
    return real(directory);
}

} // extern "C"
