#include "system/file_system.h"

#include "system/dos_pattern.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <utility>

namespace qen {

namespace {

std::string canonical(const std::string& path)
{
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr)
        return {};
    return resolved;
}

bool isDirectory(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string joinPath(const std::string& directory, const std::string& name)
{
    if (directory.empty() || directory.back() == '/')
        return directory + name;
    return directory + "/" + name;
}

// Lexical normalisation of an absolute path: no ".", "..", or empty names.
std::string normalise(const std::string& path)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string name = path.substr(start, end - start);
        if (name == "..") {
            if (!names.empty())
                names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        start = end + 1;
    }
    std::string result;
    for (const auto& name : names)
        result += "/" + name;
    return result.empty() ? "/" : result;
}

bool isInside(const std::string& path, const std::string& root)
{
    if (root == "/")
        return !path.empty() && path[0] == '/';
    return path == root ||
           (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

// Calls visit(entry, name) for every entry of directory; one that cannot be
// read has none.
template <typename Visit>
void forEachEntry(const std::string& directory, Visit visit)
{
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = ::readdir(dir))
        visit(entryTypeOf(::dirfd(dir), entry->d_name, entry->d_type), std::string(entry->d_name));
    ::closedir(dir);
}

} // namespace

std::vector<Drive> parseDriveTable(const std::string& setting)
{
    std::vector<Drive> drives;
    std::size_t start = 0;
    while (start < setting.size()) {
        std::size_t end = setting.find(',', start);
        if (end == std::string::npos)
            end = setting.size();
        const std::string item = setting.substr(start, end - start);
        start = end + 1;
        if (item.size() < 3 || item[1] != '=')
            continue;
        const char letter = item[0];
        if (!((letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z')))
            continue;
        const std::string root = canonical(item.substr(2));
        if (root.empty() || !isDirectory(root))
            continue;
        const char upper = static_cast<char>(letter & ~0x20);
        bool known = false;
        for (const auto& drive : drives)
            known = known || drive.letter == upper;
        if (!known)
            drives.push_back({upper, root, root});
    }
    if (drives.empty())
        drives.push_back({'C', "/", "/"});
    return drives;
}

FileSystem::FileSystem(std::vector<Drive> drives, const std::string& workingDirectory) : drives_(std::move(drives))
{
    if (drives_.empty())
        drives_.push_back({'C', "/", "/"});
    const std::string here = canonical(workingDirectory);
    std::size_t best = 0;
    bool found = false;
    for (std::size_t i = 0; i < drives_.size(); ++i) {
        if (here.empty() || !isInside(here, drives_[i].root))
            continue;
        if (!found || drives_[i].root.size() > drives_[best].root.size()) {
            best = i;
            found = true;
        }
    }
    current_ = static_cast<int>(best);
    if (found)
        drives_[best].currentDirectory = here;
}

FileSystem FileSystem::fromEnvironment()
{
    const char* setting = std::getenv("QEN_DRIVES");
    // A working directory without a name (removed, or outside the process's
    // root) holds no start: the program starts at its first drive's root.
    std::string working;
    if (char* here = ::getcwd(nullptr, 0)) {
        if (here[0] == '/')
            working = here;
        std::free(here);
    }
    return FileSystem(parseDriveTable(setting != nullptr ? setting : ""), working);
}

char FileSystem::currentDriveLetter() const
{
    return drives_[current_].letter;
}

// A drive whose remembered directory is gone is at its root again.
void FileSystem::selectDrive(int driveNumber)
{
    for (std::size_t i = 0; i < drives_.size(); ++i) {
        if (drives_[i].letter - 'A' != driveNumber)
            continue;
        current_ = static_cast<int>(i);
        if (!isDirectory(drives_[i].currentDirectory))
            drives_[i].currentDirectory = drives_[i].root;
    }
}

int FileSystem::changeDirectory(const std::string& name)
{
    Drive& drive = drives_[current_];
    if (name.empty())
        return DOS_PATH_NOT_FOUND;
    const std::string wanted = name[0] == '/' ? name : drive.currentDirectory + "/" + name;
    std::string target = normalise(wanted);
    if (!isInside(target, drive.root))
        return DOS_PATH_NOT_FOUND;
    // Up from a directory that is gone, or whose parent is: to the nearest
    // ancestor that is still there, the drive's root at the highest.
    if (name == "..")
        while (target != drive.root && !isDirectory(target))
            target = normalise(target + "/..");
    if (!isDirectory(target))
        return DOS_PATH_NOT_FOUND;
    DIR* probe = ::opendir(target.c_str());
    if (probe == nullptr)
        return DOS_ACCESS_DENIED;
    ::closedir(probe);
    // Listing needs the read permission, opening what the directory holds
    // the search permission too.
    if (::faccessat(AT_FDCWD, target.c_str(), X_OK, AT_EACCESS) != 0)
        return DOS_ACCESS_DENIED;
    drive.currentDirectory = target;
    return DOS_OK;
}

std::string FileSystem::currentDirectory() const
{
    return drives_[current_].currentDirectory;
}

bool FileSystem::atDriveRoot() const
{
    return drives_[current_].currentDirectory == drives_[current_].root;
}

std::string FileSystem::absolutePath(const std::string& name) const
{
    if (!name.empty() && name[0] == '/')
        return name;
    return joinPath(currentDirectory(), name);
}

std::vector<std::string> FileSystem::directoryEntries() const
{
    std::vector<std::string> entries;
    if (!atDriveRoot())
        entries.push_back("[..]");
    const std::string here = currentDirectory();
    forEachEntry(here, [&](const EntryType& type, const std::string& name) {
        if (!isHiddenName(name) && type.kind == EntryKind::Directory)
            entries.push_back("[" + name + "]");
    });
    return entries;
}

std::vector<std::string> FileSystem::driveEntries() const
{
    std::vector<std::string> entries;
    for (const auto& drive : drives_)
        entries.push_back(std::string("[-") + static_cast<char>(drive.letter | 0x20) + "-]");
    return entries;
}

std::vector<std::string> FileSystem::fileEntries(const std::string& pattern) const
{
    std::vector<std::string> entries;
    const std::string here = currentDirectory();
    forEachEntry(here, [&](const EntryType& type, const std::string& name) {
        if (matchesDosPattern(name, pattern) && type.kind == EntryKind::Regular)
            entries.push_back(name);
    });
    return entries;
}

bool FileSystem::fileExists(const std::string& name) const
{
    return plainFileExists(absolutePath(name));
}

} // namespace qen
