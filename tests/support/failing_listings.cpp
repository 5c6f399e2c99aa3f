// Preloaded into a program under test (LD_PRELOAD), this makes the listing
// of every directory fail with EIO after QEN_DIRECTORY_FAILS_AFTER entries
// besides "." and ".." (default 100), as a failing disk does part of the way
// through a large directory.

#include <dirent.h>
#include <dlfcn.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace {

using ReadDirectory = dirent* (*)(DIR*);

std::size_t entriesBeforeFailure()
{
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
