#include "app/commands.h"

#include "app/main_window_boxes.h"
#include "app/main_window_ids.h"
#include "app/main_window_search.h"
#include "app/startup.h"
#include "platform/translation.h"
#include "system/process.h"
#include "viewer/viewer_window.h"

#include <optional>

namespace qen {
namespace {

std::optional<std::string> selectedEntry(const WindowSystem& windows, int listId)
{
    const int index = windows.listCurrentSelection(MAIN_WINDOW, listId);
    if (index < 0)
        return std::nullopt;
    return windows.listText(MAIN_WINDOW, listId, index);
}

// "[name]" or "[..]" without its brackets, exactly: a name may begin or end
// with a blank.
std::string directoryName(const std::string& entry)
{
    if (entry.size() < 2)
        return {};
    return entry.substr(1, entry.size() - 2);
}

// A bare name that begins with '-' would reach the program as an option;
// "./" before it names the same file and cannot.
std::string interpreterArgument(const std::string& entry)
{
    return entry.starts_with('-') ? "./" + entry : entry;
}

void searchAtOnceIfChecked(CommandContext& command)
{
    if (isChecked(command.windows, IDC_SEARCH_AT_ONCE))
        MainWindowSearch(command).runSearch();
}

} // namespace

std::string infoText()
{
    return uiText("MainWindow", "Dieses Programm dient zum Suchen von Befehlsbeispielen in Programmlistings "
                                "und ist für alle Qen-Basic-Programmierer frei. Änderungen bitte vermerken. "
                                "Neu geschrieben in C++ mit Qt für heutige Rechner.");
}

void viewSelectedHit(CommandContext& command)
{
    const auto entry = selectedEntry(command.windows, IDC_RESULTS);
    if (!entry)
        return;
    if (!command.files.fileExists(*entry))
        return;
    const WindowSystem& windows = command.windows;
    // clang-format off
    const ViewerRequest request{command.state.appTitle, command.state.search.searchTerm, *entry,
                                command.state.screen, command.state.search.matchers,
                                [&windows] { return isMatchCaseChecked(windows); }};
    // clang-format on
    openViewer(command.windows, command.events, command.files, request);
}

void changeDirectory(CommandContext& command)
{
    const auto entry = selectedEntry(command.windows, IDC_DIRECTORIES);
    if (!entry)
        return;
    // A directory that has gone or may not be entered leaves the current
    // one as it was; the refill shows what is really there now.
    const bool entered = command.files.changeDirectory(directoryName(*entry)) == DOS_OK;
    refreshFileLists(command.windows, command.files);
    if (entered)
        searchAtOnceIfChecked(command);
}

void changeDrive(CommandContext& command)
{
    const auto entry = selectedEntry(command.windows, IDC_DRIVES);
    if (!entry || entry->size() < 3)
        return;
    const unsigned char letter = static_cast<unsigned char>((*entry)[2]);
    if (letter == ' ')
        return;
    command.files.selectDrive((letter - 1) & 31);
    refreshFileLists(command.windows, command.files);
    searchAtOnceIfChecked(command);
}

void showInfo(CommandContext& command)
{
    command.windows.messageBox(infoText(), command.state.appTitle, MB_OK);
}

void loadSelectedHit(CommandContext& command)
{
    const auto entry = selectedEntry(command.windows, IDC_RESULTS);
    if (!entry)
        return;
    // The entry is handed over as one argument, whatever it holds; the
    // outcome is not checked, as nothing could be done about it.
    startProgram(command.state.interpreterPath, interpreterArgument(*entry), command.files.currentDirectory());
}

} // namespace qen
