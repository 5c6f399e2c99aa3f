#pragma once
// Trees deeper than any path the kernel takes whole, made and removed by
// names relative to open directories, one level at a time.

#include <cstddef>
#include <string>

namespace qen::test {

// The name of level level (from 1): its number, filled up with 'n' to
// nameLength bytes.
std::string deepLevelName(int level, std::size_t nameLength);

// Makes levels directories of those names below root, one in the other,
// each with a listing F<level>.LST that holds PRINT.
void makeDeepTree(const std::string& root, int levels, std::size_t nameLength);

// Removes everything below root, however deep, holding two directories
// open at a time.
void removeEverythingBelow(const std::string& root);

} // namespace qen::test
