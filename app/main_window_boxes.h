#pragma once
// The check boxes of the main window as the search, the commands and the
// viewer read them: a box counts as checked only when its state is exactly 1.

#include "app/main_window_ids.h"
#include "platform/window_system.h"

namespace qen {

inline bool isChecked(const WindowSystem& windows, int id)
{
    return windows.checkState(MAIN_WINDOW, id) == 1;
}

inline bool isMatchCaseChecked(const WindowSystem& windows)
{
    return isChecked(windows, IDC_MATCH_CASE);
}

} // namespace qen
