/*
 * Builds files, directories, links and FIFOs below a fresh temporary directory whose resolved path
 * is fixed at construction. Each maker turns a relative name into a full path, creates missing
 * parents and returns that path for the test to pass on. The tree goes when the object does, so
 * the object must outlive every use of those paths.
 */
#include "tests/support/temp_tree.h"

#include "system/file_finder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace qen::test {

TempTree::TempTree()
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary directory");
    char resolved[PATH_MAX];
    const std::string made = dir_.path().toStdString();
    // Symbolic links in the temporary path are resolved, so that paths built here match those a
    // program reports after resolving them; if that fails, the path stays as made.
    root_ = ::realpath(made.c_str(), resolved) != nullptr ? resolved : made;
}

std::string TempTree::path(const std::string& relative) const
{
    return relative.empty() ? root_ : root_ + "/" + relative;
}

std::string TempTree::file(const std::string& relative, const std::string& bytes)
{
    const std::string full = path(relative);
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream(full, std::ios::binary) << bytes;
    return full;
}

std::string TempTree::directory(const std::string& relative)
{
    const std::string full = path(relative);
    std::filesystem::create_directories(full);
    return full;
}

std::string TempTree::symlink(const std::string& relative, const std::string& target)
{
    const std::string full = path(relative);
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    // The target is stored as given and need not exist; a relative one counts from the link's own
    // directory. A name already taken makes this throw.
    if (::symlink(target.c_str(), full.c_str()) != 0)
        throw std::runtime_error("symlink failed");
    return full;
}

std::string TempTree::fifo(const std::string& relative)
{
    const std::string full = path(relative);
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    if (::mkfifo(full.c_str(), 0600) != 0)
        throw std::runtime_error("mkfifo failed");
    return full;
}

void TempTree::openToOthers()
{
    ::chmod(root_.c_str(), 0755);
    // Only root drops its rights to another user. For it, a temporary
    // directory below one that others may not enter (TMPDIR in a home of mode
    // 0700) would fail every test that does.
    if (::geteuid() != 0)
        return;
    // Each directory above the root needs the execute bit for others, up to and including /: for a
    // root of /tmp/t, /tmp and then / are checked.
    for (std::filesystem::path above = std::filesystem::path(root_).parent_path();; above = above.parent_path()) {
        struct stat status {};
        if (::stat(above.c_str(), &status) != 0 || (status.st_mode & S_IXOTH) == 0)
            throw std::runtime_error("other users cannot enter " + above.string() +
                                     ": set TMPDIR to a directory they can reach");
        // / is its own parent, which ends the walk.
        if (above == above.parent_path())
            break;
    }
}

std::vector<std::string> TempTree::inDirectoryOrder(const std::string& relative,
                                                    const std::vector<std::string>& names) const
{
    std::vector<std::string> found;
    // The loop runs over the entries found, not over names, so a name given twice adds nothing
    // extra.
    FileFinder finder(path(relative), "*.*", ATTR_DIRECTORY);
    while (const auto entry = finder.next())
        if (std::find(names.begin(), names.end(), entry->name) != names.end())
            found.push_back(entry->name);
    return found;
}

} // namespace qen::test
