#include "app/main_window.h"

#include "app/layout_units.h"
#include "app/main_window_font.h"
#include "app/main_window_ids.h"
#include "app/program_icon.h"
#include "platform/translation.h"

#include <algorithm>
#include <array>

namespace qen {
namespace {

constexpr std::uint32_t listStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_HASSTRINGS | LBS_SORT |
                                    LBS_NOTIFY;
constexpr std::uint32_t editStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
constexpr std::uint32_t pushStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr std::uint32_t checkStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr std::uint32_t labelStyle = WS_CHILD | WS_VISIBLE | SS_LEFT;
// Room for two lines, between the result list and the group box's edge: a
// long count goes onto the second; one line stands where it always stood.
constexpr std::uint32_t statusStyle = labelStyle | SS_CENTERIMAGE;
constexpr std::uint32_t groupStyle = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
// controlParams finds the icon's row by comparing with this whole value, so a flag added to that
// row alone would leave it without its picture.
constexpr std::uint32_t iconStyle = WS_CHILD | WS_VISIBLE | SS_ICON;

// One row of the layout: position and size in layout units.
struct ControlRow {
    int id;
    ControlClass controlClass;
    const char* text; // the German source text, UTF-8 (uiText)
    std::uint32_t style;
    int x, y, width, height;
    int labels = NO_CONTROL_ID; // a label: the control a screen reader names by it
};

// Creation order is Z-order and Tab order.
// clang-format off
constexpr std::array<ControlRow, 22> controlRows = {{
    {IDC_LISTINGS, ControlClass::ListBox, "", listStyle, 11, 25, 70, 167},
    {IDC_DIRECTORIES, ControlClass::ListBox, "", listStyle, 87, 25, 63, 119},
    {IDC_DRIVES, ControlClass::ListBox, "", listStyle, 87, 153, 63, 44},
    {IDC_SEARCH_TEXT, ControlClass::Edit, "LB_RESETCONTENT", editStyle, 167, 25, 122, 12},
    {IDC_RESULTS, ControlClass::ListBox, "", listStyle | WS_HSCROLL, 167, 75, 219, 82},
    {IDOK, ControlClass::Button, QT_TRANSLATE_NOOP("MainWindow", "&OK"), pushStyle, 294, 24, 38, 14},
    {IDC_SEARCH_AT_ONCE, ControlClass::Button, QT_TRANSLATE_NOOP("MainWindow", "&sofort durchsuchen"), checkStyle, 167, 40, 90, 12},
    {IDC_MATCH_CASE, ControlClass::Button, QT_TRANSLATE_NOOP("MainWindow", "&Groß-/Kleinschreibung"), checkStyle, 267, 40, 100, 12},
    {IDC_SUBDIRECTORIES, ControlClass::Button, QT_TRANSLATE_NOOP("MainWindow", "&Unterverzeichnisse einschließen"), checkStyle, 167, 50, 135, 12},
    {IDC_STATUS, ControlClass::Static, "", statusStyle, 245, 158, 140, 17},
    {IDC_VIEW_FILE, ControlClass::Button, QT_TRANSLATE_NOOP("MainWindow", "&Datei ansehen"), pushStyle, 167, 158, 73, 14},
    {IDC_LOAD, ControlClass::Button, QT_TRANSLATE_NOOP("MainWindow", "&Lade in Qen-Basic"), pushStyle, 291, 182, 80, 14},
    {IDCANCEL, ControlClass::Button, QT_TRANSLATE_NOOP("MainWindow", "&Beenden"), pushStyle, 228, 182, 55, 14},
    {IDC_INFO, ControlClass::Button, QT_TRANSLATE_NOOP("MainWindow", "&Info"), pushStyle, 165, 182, 55, 14},
    {NO_CONTROL_ID, ControlClass::Static, QT_TRANSLATE_NOOP("MainWindow", "Listings:"), labelStyle, 11, 15, 70, 8, IDC_LISTINGS},
    {NO_CONTROL_ID, ControlClass::Static, QT_TRANSLATE_NOOP("MainWindow", "Verzeichnis:"), labelStyle, 87, 15, 51, 8, IDC_DIRECTORIES},
    {NO_CONTROL_ID, ControlClass::Static, QT_TRANSLATE_NOOP("MainWindow", "Laufwerk:"), labelStyle, 86, 143, 39, 8, IDC_DRIVES},
    {NO_CONTROL_ID, ControlClass::Static, QT_TRANSLATE_NOOP("MainWindow", "Suchstring:"), labelStyle, 167, 15, 45, 8, IDC_SEARCH_TEXT},
    {NO_CONTROL_ID, ControlClass::Button, QT_TRANSLATE_NOOP("MainWindow", "Verzeichnis wählen..."), groupStyle, 5, 4, 151, 195},
    {NO_CONTROL_ID, ControlClass::Button, QT_TRANSLATE_NOOP("MainWindow", "Durchsuchen..."), groupStyle, 161, 4, 232, 173},
    {NO_CONTROL_ID, ControlClass::Static, QT_TRANSLATE_NOOP("MainWindow", "String enthalten in:"), labelStyle, 167, 65, 71, 8, IDC_RESULTS},
    {NO_CONTROL_ID, ControlClass::Static, "#1", iconStyle, 350, 20, 16, 16},
}};
// clang-format on

// The client rectangle (10, 10, 400, 205) in layout units, with the dialog
// frame around it and the caption above: the frame's corner lies one frame
// width up and left of the client rectangle's.
WindowParams mainWindowParams(const WindowSystem& windows, const ProgramState& state, const LayoutUnits& units,
                              const QIcon& icon)
{
    WindowParams params;
    params.title = state.appTitle;
    params.frameTopLeft = {units.horizontal(10) - windows.frameWidth(), units.vertical(10) - windows.frameHeight()};
    params.client = {units.horizontal(400), units.vertical(205)};
    params.minimizeBox = true;
    params.maximizeBox = false;
    params.backgroundRgb = lightGreyRgb;
    params.icon = icon;
    return params;
}

ControlParams controlParams(const ControlRow& row, const LayoutUnits& units, const QIcon& icon, FontId font)
{
    ControlParams params;
    params.controlClass = row.controlClass;
    params.text = uiText("MainWindow", row.text);
    params.style = row.style;
    params.id = row.id;
    params.rect = units.rect(row.x, row.y, row.width, row.height);
    if (row.style == iconStyle)
        params.icon = icon;
    params.font = font;
    params.labels = row.labels;
    return params;
}

void createControls(WindowSystem& windows, const ProgramState& state, const LayoutUnits& units, const QIcon& icon)
{
    for (const ControlRow& row : controlRows) {
        windows.createControl(MAIN_WINDOW, controlParams(row, units, icon, state.windowFont));
    }
}

// Takes the first tab stop in creation order. With the present table that is the search text, so
// the user can type a term at once; a tab stop placed above it in the table would take the focus
// instead.
void focusFirstTabStop(WindowSystem& windows)
{
    for (const int id : windows.childIds(MAIN_WINDOW)) {
        // Labels and group boxes share the id -1 and are never tab stops.
        if (id != NO_CONTROL_ID && windows.controlStyle(MAIN_WINDOW, id) & WS_TABSTOP) {
            windows.setFocus(MAIN_WINDOW, id);
            return;
        }
    }
}

// Room above the client area for a caption that only the desktop knows
// before the window is framed.
constexpr int captionAllowance = 32;

// The main window's frame from the screen's corner to its far corner, its
// caption included.
Size outerExtent(const WindowSystem& windows, const LayoutUnits& units)
{
    return {units.horizontal(10) + units.horizontal(400) + windows.frameWidth(),
            units.vertical(10) + units.vertical(205) + windows.frameHeight() + captionAllowance};
}

// The layout units of the window font, and how much of their full size
// they keep on this screen.
struct FittedUnits {
    LayoutUnits units;
    double shrink = 1.0; // the smaller of the two units' shrinks
};

// The window font, shrunk where the window in the full size would not fit
// the screen's available area; the layout, measured in it, keeps its
// proportions. Rounded metrics may need a second step down.
FittedUnits createFittedWindowFont(WindowSystem& windows, ProgramState& state)
{
    constexpr int mostSteps = 6;
    LayoutUnits full;
    for (int step = 0;; ++step) {
        state.windowFont = windows.createFont(mainWindowFont(state.windowFontFit));
        const LayoutUnits units = LayoutUnits::fromMetrics(windows.textMetrics(state.windowFont));
        if (step == 0)
            full = units;
        const Size extent = outerExtent(windows, units);
        const Size screen = windows.screenSize();
        const double room = std::min(static_cast<double>(screen.width) / extent.width,
                                     static_cast<double>(screen.height) / extent.height);
        if (room >= 1.0 || step == mostSteps || extent.width <= 0 || extent.height <= 0)
            return {units, step == 0 ? 1.0
                                     : std::min(static_cast<double>(units.cx) / full.cx,
                                                static_cast<double>(units.cy) / full.cy)};
        windows.deleteFont(state.windowFont);
        state.windowFontFit *= std::min(room, 0.97);
    }
}

} // namespace

bool buildMainWindow(WindowSystem& windows, ProgramState& state)
{
    state.windowFontFit = 1.0;
    const FittedUnits fitted = createFittedWindowFont(windows, state);
    const LayoutUnits& units = fitted.units;
    const QIcon icon = programIconSet();
    WindowParams params = mainWindowParams(windows, state, units, icon);
    params.shrink = fitted.shrink;
    if (!windows.createWindow(MAIN_WINDOW, params))
        return false;
    createControls(windows, state, units, icon);
    windows.setBackground(MAIN_WINDOW, lightGreyRgb);
    windows.setCheck(MAIN_WINDOW, IDC_MATCH_CASE, 1);
    if (state.interpreterPath.empty())
        windows.showControl(MAIN_WINDOW, IDC_LOAD, false);
    windows.showWindow(MAIN_WINDOW);
    focusFirstTabStop(windows);
    return true;
}

} // namespace qen
