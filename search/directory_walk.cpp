#include "search/directory_walk.h"

#include "platform/file_system.h"

#include <vector>

namespace qen {

std::string startDirectory(const std::string& currentDir)
{
    std::string start = currentDir;
    while (!start.empty() && start.back() == '/')
        start.pop_back();
    return start + '/';
}

namespace {

// The level's enumeration is read to its end before the first nested walk,
// so a deep tree holds no open directory per level; the order is the same.
std::vector<std::string> subdirectoriesToEnter(const std::string& path)
{
    std::vector<std::string> names;
    FileFinder finder(path, "*.*", ATTR_DIRECTORY);
    while (const auto entry = finder.next()) {
        const bool directory = (entry->attributes & ATTR_DIRECTORY) != 0;
        if (directory && !entry->isSymbolicLink && entry->name[0] != '.')
            names.push_back(entry->name);
    }
    return names;
}

void visitFiles(const std::string& path, const std::string& pattern, const WalkVisitor& visitor)
{
    FileFinder finder(path, pattern, 0);
    while (const auto entry = finder.next())
        visitor(path + entry->name);
}

} // namespace

void walkDirectory(const std::string& path, const std::string& pattern, bool recurse, const WalkVisitor& visitor)
{
    if (recurse)
        for (const auto& name : subdirectoriesToEnter(path))
            walkDirectory(path + name + '/', pattern, true, visitor);
    visitFiles(path, pattern, visitor);
}

} // namespace qen
