/*
 * Holds the start-up steps that need no Program: the processor check, the lookup of the
 * interpreter and the filling of the lists. The fill helpers only append, so fillFileLists expects
 * empty lists, while refreshFileLists clears the two it fills again.
 */
#include "app/startup.h"

#include "app/main_window_ids.h"
#include "search/search_engine.h"
#include "system/process.h"
#include "system/profile.h"

#include <vector>

namespace qen {
namespace {

// Serves as the default of the profile lookup, so a missing entry comes back as this text and an
// empty value as length 0; readInterpreterPath treats both as not configured.
const char* const noEntry = "[no entry]";

void fillDirectories(WindowSystem& windows, const FileSystem& files)
{
    windows.listAddAll(MAIN_WINDOW, IDC_DIRECTORIES, files.directoryEntries());
}

void fillDrives(WindowSystem& windows, const FileSystem& files)
{
    windows.listAddAll(MAIN_WINDOW, IDC_DRIVES, files.driveEntries());
}

void fillListings(WindowSystem& windows, const FileSystem& files)
{
    windows.listAddAll(MAIN_WINDOW, IDC_LISTINGS, files.fileEntries(listingPattern));
}

} // namespace

bool passesProcessorCheck(WindowSystem& windows, unsigned processorFlags)
{
    // Flags of 0, the default in MachineSettings, pass.
    if ((processorFlags & WF_CPU286) == 0)
        return true;
    windows.messageBox("Need 386 or better", std::nullopt, MB_OK | MB_ICONSTOP);
    return false;
}

std::string readInterpreterPath(const std::string& windowsDirectory, const FileSystem& files)
{
    // A buffer that holds any value whole: a path cut short names another
    // program.
    std::vector<char> buffer(profileReadLimit + 1);
    const int copied = getPrivateProfileString("QenBasic", "Interpreter", noEntry, buffer.data(), profileReadLimit + 1,
                                               "QENBASIC.INI", windowsDirectory);
    if (copied == 0)
        return {};
    const std::string path(buffer.data());
    // The comparison comes first, so the default text is never looked up as a file name.
    if (path == noEntry || !files.fileExists(path))
        return {};
    // The file that was found is what starts, whatever directory the
    // program is in by then.
    return files.absolutePath(path);
}

void refreshFileLists(WindowSystem& windows, const FileSystem& files)
{
    windows.listReset(MAIN_WINDOW, IDC_DIRECTORIES);
    fillDirectories(windows, files);
    windows.listReset(MAIN_WINDOW, IDC_LISTINGS);
    fillListings(windows, files);
}

void fillFileLists(WindowSystem& windows, const FileSystem& files)
{
    fillDirectories(windows, files);
    fillDrives(windows, files);
    fillListings(windows, files);
}

} // namespace qen
