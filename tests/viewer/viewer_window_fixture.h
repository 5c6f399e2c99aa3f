#pragma once
// A viewer opened on a listing in a temporary tree over a small window of
// its own (the window it is opened from), driven from inside the viewer's
// loop.

#include "viewer/viewer_window.h"

#include "platform/window_inspection.h"
#include "tests/support/gui_driving.h"
#include "tests/support/listing.h"
#include "tests/support/message_boxes.h"
#include "tests/support/temp_tree.h"
#include "tests/support/viewer_script.h"
#include "viewer/find_next.h"
#include "viewer/page_model.h"
#include "viewer/viewer_ids.h"

#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qen::test {

inline const std::string appTitle = "Qen-Suchmaschine 2.0";
inline const Size screen{800, 600};
// The window the viewer is opened from: one with an OK button, whose
// commands the viewer's loop must take and drop.
constexpr int OPENER_WINDOW = 1;

class ViewerWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WindowParams opener;
        opener.title = appTitle;
        opener.frameTopLeft = {100, 100};
        opener.client = {300, 120};
        ASSERT_TRUE(windows.createWindow(OPENER_WINDOW, opener));
        windows.createControl(
            OPENER_WINDOW, {ControlClass::Button, "&OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP, IDOK, {5, 5, 80, 24}, {}});
        windows.showWindow(OPENER_WINDOW);
    }

    // The request that opens the viewer on file; it asks matchCase at every
    // find.
    ViewerRequest request(const std::string& term, const std::string& file)
    {
        return {appTitle, term, file, screen, fixedTermMatchers(term), [this] { return matchCase; }};
    }

    std::string write(const std::string& name, const Listing& listing)
    {
        tree.file(name, listing.bytes());
        return name;
    }

    // Opens the viewer and runs the steps in it; every message box it shows
    // is answered and counted.
    void open(const std::string& term, const std::string& file, std::vector<std::function<void()>> steps,
              std::size_t expectedBoxes = 0)
    {
        const std::size_t boxesBefore = answerer ? answerer->seen().size() : 0;
        ViewerScript script(windows, VIEWER_WINDOW, std::move(steps));
        openViewer(windows, events, files, request(term, file));
        if (answerer) {
            EXPECT_EQ(answerer->seen().size() - boxesBefore, expectedBoxes);
        }
        EXPECT_TRUE(script.finished()) << "the viewer closed before its last step";
        EXPECT_FALSE(windowExists(windows, VIEWER_WINDOW));
        EXPECT_TRUE(windowExists(windows, OPENER_WINDOW));
    }

    int findStepOfScreen() const { return findStep(pageLines()); }
    int pageLines() const
    {
        return computePageLines(screen.height, windows.textExtent(windows.systemFont(), "B[\xDCWQ").height);
    }

    std::string shownText() const { return windows.text(VIEWER_WINDOW, IDC_VIEW_TEXT); }
    std::string selectedText() const
    {
        const auto [start, end] = selection(windows, VIEWER_WINDOW, IDC_VIEW_TEXT);
        return shownText().substr(start, end - start);
    }
    int thumb() const { return windows.scrollPos(VIEWER_WINDOW, IDC_VIEW_SCROLLBAR); }

    void click(int window, int id) { QTest::mouseClick(widgetOf(windows, window, id), Qt::LeftButton); }
    std::function<void()> clicking(int window, int id)
    {
        return [this, window, id] { click(window, id); };
    }
    std::function<void()> closingViewer() { return clicking(VIEWER_WINDOW, IDC_CLOSE_VIEWER); }

    QScrollBar* scrollBar() const
    {
        return qobject_cast<QScrollBar*>(widgetOf(windows, VIEWER_WINDOW, IDC_VIEW_SCROLLBAR));
    }
    QPoint scrollBarPartCenter(QStyle::SubControl part) const
    {
        return qen::test::scrollBarPartCenter(windows, VIEWER_WINDOW, IDC_VIEW_SCROLLBAR, part);
    }

    bool matchCase = true;
    TempTree tree;
    std::optional<MessageBoxAnswerer> answerer{std::in_place};
    WindowSystem windows;
    EventPump events{windows};
    FileSystem files{{Drive{'C', tree.root(), tree.root()}}, tree.root()};
};

} // namespace qen::test
