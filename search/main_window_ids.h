#pragma once
// The main window's number in the program's table of windows and the ids of
// its controls; labels and group boxes have no id of their own (-1).

namespace qen {

constexpr int MAIN_WINDOW = 1;

enum : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDC_VIEW_FILE = 100,
    IDC_LISTINGS = 101,
    IDC_DIRECTORIES = 102,
    IDC_DRIVES = 103,
    IDC_SEARCH_TEXT = 104,
    IDC_RESULTS = 105,
    IDC_SEARCH_AT_ONCE = 106,
    IDC_INFO = 110,
    IDC_MATCH_CASE = 111,
    IDC_SUBDIRECTORIES = 112,
    IDC_LOAD = 113,
    IDC_STATUS = 200,
    NO_CONTROL_ID = -1,
};

} // namespace qen
