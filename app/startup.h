#pragma once
// The steps of start-up that stand on their own: the processor check, the
// interpreter lookup and the fill of the main window's file lists.

#include "platform/window_system.h"
#include "system/file_system.h"

#include <string>

namespace qen {

constexpr int PROCESSOR_REFUSED_EXIT_CODE = 255;

// False (after "Need 386 or better") when the flags name a 286.
bool passesProcessorCheck(WindowSystem& windows, unsigned processorFlags);

// The interpreter named in QENBASIC.INI of windowsDirectory, never cut, as
// an absolute path; empty when none is configured or the value names no
// plain file. A relative value is looked for in the current directory of the
// current drive and made absolute against it.
std::string readInterpreterPath(const std::string& windowsDirectory, const FileSystem& files);

// Directories and listings of the current directory; the drive list stays.
void refreshFileLists(WindowSystem& windows, const FileSystem& files);
// The first fill: directories, drives, listings.
void fillFileLists(WindowSystem& windows, const FileSystem& files);

} // namespace qen
