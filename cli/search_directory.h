#pragma once
// The directory that one call of qen-suche searches, as the kernel resolves
// it: "dir/link/.." is the parent of the link's target, as for every other
// command-line tool; the text is never normalised.

#include <optional>
#include <string>

namespace qen {

// Open, entered, and named as `cd DIRECTORY && pwd -P` would name it.
class SearchDirectory {
public:
    ~SearchDirectory();
    SearchDirectory(SearchDirectory&& other) noexcept;
    SearchDirectory& operator=(SearchDirectory&&) = delete;
    SearchDirectory(const SearchDirectory&) = delete;

    int fd() const { return fd_; }
    // Absolute, without a trailing '/' (except "/" itself).
    const std::string& path() const { return path_; }

    // Opens directory (relative to the working directory). Empty, with the
    // line that says why in complaint, when it is missing or no directory,
    // cannot be read, cannot be entered (no search permission), or has no
    // name (removed, or its path longer than the kernel names). Makes it
    // the working directory.
    static std::optional<SearchDirectory> open(const std::string& directory, std::string& complaint);

private:
    SearchDirectory(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

    int fd_;
    std::string path_;
};

} // namespace qen
