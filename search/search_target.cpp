/*
 * Strips trailing slashes, then adds one: "/a//" gives "/a/", and "/" stays "/".
 */
#include "search/search_target.h"

namespace qen {

std::string startDirectory(const std::string& currentDir)
{
    std::string start = currentDir;
    while (!start.empty() && start.back() == '/')
        start.pop_back();
    return start + '/';
}

} // namespace qen
