#include "viewer/viewer_window.h"

#include "platform/fatal_error.h"
#include "platform/translation.h"
#include "system/ansi_text.h"
#include "system/text_arguments.h"
#include "viewer/find_next.h"
#include "viewer/page_model.h"
#include "viewer/viewer_ids.h"
#include "viewer/viewer_layout.h"
#include "viewer/viewer_state.h"

namespace qen {

namespace {

const char* const notFoundText = QT_TRANSLATE_NOOP("Viewer", "Suchbegriff konnte nicht gefunden werden");
// The five bytes "B[ÜWQ" measured for the height of a text line.
const char* const textHeightSample = "B[\xDCWQ";

std::string viewerCaption(const ViewerRequest& request)
{
    return cutTo(withArguments(uiText("Viewer", "Suche von %1 in der Datei %2"),
                               {request.searchTerm, request.currentFile}),
                 shownTextLimit);
}

std::vector<ControlParams> viewerControls(Size screen)
{
    const int w = screen.width;
    const int h = screen.height;
    const std::uint32_t child = WS_CHILD | WS_VISIBLE;
    // clang-format off
    return {
        {ControlClass::Edit, "", child | WS_BORDER | WS_HSCROLL | ES_MULTILINE | ES_READONLY, IDC_VIEW_TEXT,
         {5, viewerTextTop, w - 30, h - viewerTextHeightShortfall}, {}},
        {ControlClass::ScrollBar, "", child | SBS_VERT, IDC_VIEW_SCROLLBAR, {w - 26, viewerTextTop, 18, h - 76}, {}},
        {ControlClass::Button, uiText("Viewer", "&Weitersuchen"), child | BS_PUSHBUTTON, IDC_FIND_NEXT, {5, 5, 145, 24}, {}},
        {ControlClass::Button, uiText("Viewer", "&Kopieren"), child | BS_PUSHBUTTON, IDC_COPY, {155, 5, 80, 24}, {}},
        {ControlClass::Button, uiText("Viewer", "&Beenden"), child | BS_PUSHBUTTON, IDC_CLOSE_VIEWER, {240, 5, 80, 24}, {}},
    };
    // clang-format on
}

// One opening of the viewer window, from its creation to its close. The
// window and its controls are looked up by number and id at every call.
class ViewerWindow {
public:
    ViewerWindow(WindowSystem& windows, EventPump& events, const ViewerRequest& request, LineStore store)
        : windows_(windows), events_(events), request_(request)
    {
        state_.store = std::move(store);
    }

    bool build();
    void start();
    void runLoop();
    void close();

private:
    // The search's matcher in the case the box has now.
    const Matcher& matcher() const { return *request_.matchers.forCase(caseModeFor(request_.matchCase())); }
    int textHeight() const { return windows_.textExtent(windows_.systemFont(), textHeightSample).height; }
    void handle(const UiEvent& event);
    void handleScroll(UiEventKind kind);
    // Whether showing a page moves the scroll bar's thumb to its top line.
    enum class Thumb { MovesToPage, StaysWhereItIs };
    void showPage(Thumb thumb);
    void showFindOutcome(const FindOutcome& outcome);
    void copySelection();

    WindowSystem& windows_;
    EventPump& events_;
    const ViewerRequest& request_;
    ViewerState state_;
    bool viewerDone_ = false;
};

bool ViewerWindow::build()
{
    WindowParams params;
    params.title = viewerCaption(request_);
    // The frame's top border lies above the screen and its caption on it;
    // the client area has the screen's size.
    params.frameTopLeft = {0, 0};
    params.topBorderAbove = true;
    params.client = request_.screen;
    params.backgroundRgb = lightGreyRgb;
    if (!windows_.createWindow(VIEWER_WINDOW, params))
        return false;
    for (const ControlParams& control : viewerControls(request_.screen)) {
        windows_.createControl(VIEWER_WINDOW, control);
        windows_.setFont(VIEWER_WINDOW, control.id, windows_.systemFont());
    }
    windows_.setBackground(VIEWER_WINDOW, lightGreyRgb);
    windows_.showWindow(VIEWER_WINDOW);
    return true;
}

void ViewerWindow::start()
{
    windows_.setScrollRange(VIEWER_WINDOW, IDC_VIEW_SCROLLBAR, 0, state_.store.lineCount());
    state_.pageLines = computePageLines(request_.screen.height, textHeight());
    state_.topLine = 0;
    showFindOutcome(findNext(state_, matcher()));
}

void ViewerWindow::runLoop()
{
    while (!viewerDone_)
        handle(events_.waitEvent());
}

// The tests are independent of each other, as one event may carry several.
void ViewerWindow::handle(const UiEvent& event)
{
    if (event.kind == UiEventKind::Close)
        viewerDone_ = true;
    if (event.message == WM_COMMAND) {
        switch (event.controlId) {
        case IDC_FIND_NEXT: showFindOutcome(findNextCommand(state_, matcher())); break;
        case IDC_COPY: copySelection(); break;
        case IDC_CLOSE_VIEWER: viewerDone_ = true; break;
        default: break; // the main window's commands are lost while the viewer is open
        }
    }
    handleScroll(event.kind);
}

void ViewerWindow::handleScroll(UiEventKind kind)
{
    bool accepted = false;
    switch (kind) {
    case UiEventKind::LineUp: accepted = scrollLineUp(state_); break;
    case UiEventKind::LineDown: accepted = scrollLineDown(state_); break;
    case UiEventKind::PageUp: accepted = scrollPageUp(state_); break;
    case UiEventKind::PageDown: accepted = scrollPageDown(state_); break;
    case UiEventKind::Thumb:
        // The thumb already stands where it was released.
        if (scrollToThumb(state_, windows_.scrollPos(VIEWER_WINDOW, IDC_VIEW_SCROLLBAR)))
            showPage(Thumb::StaysWhereItIs);
        return;
    default: return;
    }
    if (accepted)
        showPage(Thumb::MovesToPage);
}

void ViewerWindow::showPage(Thumb thumb)
{
    windows_.setText(VIEWER_WINDOW, IDC_VIEW_TEXT, state_.pageText);
    windows_.setReadOnly(VIEWER_WINDOW, IDC_VIEW_TEXT, true);
    if (thumb == Thumb::MovesToPage)
        windows_.setScrollPos(VIEWER_WINDOW, IDC_VIEW_SCROLLBAR, state_.topLine);
}

// The not-found box stands over the page that was shown before the find.
void ViewerWindow::showFindOutcome(const FindOutcome& outcome)
{
    if (!outcome.found)
        windows_.messageBox(uiText("Viewer", notFoundText), request_.appTitle, MB_OK | MB_ICONSTOP);
    windows_.setText(VIEWER_WINDOW, IDC_VIEW_TEXT, state_.pageText);
    windows_.setReadOnly(VIEWER_WINDOW, IDC_VIEW_TEXT, true);
    windows_.setFocus(VIEWER_WINDOW, IDC_VIEW_TEXT);
    windows_.setSelection(VIEWER_WINDOW, IDC_VIEW_TEXT, outcome.selection.start, outcome.selection.end);
    windows_.setScrollPos(VIEWER_WINDOW, IDC_VIEW_SCROLLBAR, state_.topLine);
}

void ViewerWindow::copySelection()
{
    windows_.clearClipboard();
    windows_.copySelection(VIEWER_WINDOW, IDC_VIEW_TEXT);
    windows_.setFocus(VIEWER_WINDOW, IDC_VIEW_TEXT);
}

void ViewerWindow::close()
{
    viewerDone_ = false;
    state_ = ViewerState{};
    windows_.destroyWindow(VIEWER_WINDOW);
}

} // namespace

// The listing is read before the window is built, so that one that cannot be
// read leaves no window behind.
void openViewer(WindowSystem& windows, EventPump& events, const FileSystem& files, const ViewerRequest& request)
{
    LineStore store;
    if (!loadListing(files.absolutePath(request.currentFile), store))
        return;
    ViewerWindow viewer(windows, events, request, std::move(store));
    if (!viewer.build())
        reportFatalError(windows, FATAL_WINDOW_NOT_CREATED);
    viewer.start();
    viewer.runLoop();
    viewer.close();
}

} // namespace qen
