#pragma once
// The main window's number in the program's table of windows and the ids of
// its controls; labels and group boxes have no id of their own (-1). IDOK and
// IDCANCEL are the dialog ids of platform/window_messages.h.

#include "platform/window_messages.h"

namespace qen {

constexpr int MAIN_WINDOW = 1;

constexpr int IDC_VIEW_FILE = 100;
constexpr int IDC_LISTINGS = 101;
constexpr int IDC_DIRECTORIES = 102;
constexpr int IDC_DRIVES = 103;
constexpr int IDC_SEARCH_TEXT = 104;
constexpr int IDC_RESULTS = 105;
constexpr int IDC_SEARCH_AT_ONCE = 106;
constexpr int IDC_INFO = 110;
constexpr int IDC_MATCH_CASE = 111;
constexpr int IDC_SUBDIRECTORIES = 112;
constexpr int IDC_LOAD = 113;
constexpr int IDC_STATUS = 200;
constexpr int NO_CONTROL_ID = -1;

} // namespace qen
