#pragma once
// Opens hits again by their paths relative to the searched directory, with
// no limit on a path's length, keeping the directory of the last hit open
// for the hits beside it.

#include <string>
#include <string_view>

namespace qen {

class FileReader;

// Holds true: when directoryFd_ >= 0 it is the open directory directory_
// (relative to baseFd_; empty for baseFd_ itself, which is not owned).
class HitOpener {
public:
    explicit HitOpener(int baseFd) : baseFd_(baseFd) {}
    ~HitOpener();
    HitOpener(const HitOpener&) = delete;
    HitOpener& operator=(const HitOpener&) = delete;

    // Opens path (relative to the base directory) into file. Returns 0 or
    // the errno.
    int open(FileReader& file, std::string_view path);

private:
    int enter(std::string_view directory);
    void forget();

    int baseFd_;
    std::string directory_;
    int directoryFd_ = -1;
};

} // namespace qen
