#pragma once
// Standard input as a listing that the engine can open by a path: itself
// when it is a regular file, else (a pipe, a terminal) a copy in memory of
// everything it gives until its end.

#include <string>

namespace qen {

// How hits and messages name standard input, as grep names it.
inline constexpr const char* standardInputName = "(standard input)";

class StandardInputCopy {
public:
    StandardInputCopy() = default;
    ~StandardInputCopy();
    StandardInputCopy(const StandardInputCopy&) = delete;
    StandardInputCopy& operator=(const StandardInputCopy&) = delete;

    // 0, or the errno of what failed.
    int make();
    // Where the engine opens it; valid while this lives.
    const std::string& path() const { return path_; }

private:
    int copyFd_ = -1;
    std::string path_;
};

} // namespace qen
