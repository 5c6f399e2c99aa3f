#pragma once
// A temporary directory tree for tests, removed with the object.

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace qen::test {

class TempTree {
public:
    TempTree();
    // Absolute path of the root, without a trailing '/'.
    const std::string& root() const { return root_; }
    std::string path(const std::string& relative) const;
    // Creates the file with its parent directories; returns its path.
    std::string file(const std::string& relative, const std::string& bytes = "");
    std::string directory(const std::string& relative);
    std::string symlink(const std::string& relative, const std::string& target);
    std::string fifo(const std::string& relative);
    // Those of names that stand in the directory, in the order it lists them.
    std::vector<std::string> inDirectoryOrder(const std::string& relative, const std::vector<std::string>& names) const;
    // Lets other users enter the root (runUnprivileged); throws when they
    // cannot reach it.
    void openToOthers();

private:
    QTemporaryDir dir_;
    std::string root_;
};

} // namespace qen::test
