/*
 * Starts a Program, feeds it mouse and key input and reads back what its window shows.
 * startProgram has to come first, because windows() and state() go through a pointer that is null
 * until then. Most input helpers end by running the main loop until its queue is empty, after
 * which the reading helpers show the outcome.
 */
#pragma once
// A fresh main window program per test, on drives that are temporary
// directories, driven through its real window.

#include "app/main_window_font.h"
#include "app/main_window_ids.h"
#include "app/program.h"
#include "platform/window_inspection.h"
#include "system/process.h"
#include "tests/support/gui_driving.h"
#include "tests/support/message_boxes.h"
#include "tests/support/temp_tree.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qen::test {

class ProgramTest : public ::testing::Test {
protected:
    // Starts the program in directory `start` of a drive table (default: C
    // is the tree's root) with the Windows directory windir.
    void startProgram(const std::string& start = "", const std::string& driveTable = "",
                      unsigned processorFlags = WF_PMODE | WF_CPU386)
    {
        const std::string table = driveTable.empty() ? "C=" + tree.root() : driveTable;
        // An empty start means the tree's root, even when a drive table is given. On a second call
        // the new program is built before the old one is destroyed.
        program = std::make_unique<Program>(FileSystem(parseDriveTable(table), start.empty() ? tree.root() : start),
                                            MachineSettings{processorFlags, windir.root()});
        startOutcome = program->start();
        // No value means that the program goes on running and has a window to wait for; a value
        // means that it has already ended.
        if (!startOutcome) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(widgetOf(windows(), MAIN_WINDOW, 0), messageWaitLimitMs));
        }
    }

    WindowSystem& windows() { return program->windows(); }
    ProgramState& state() { return program->state(); }

    // Runs the main loop for what the input so far has queued; false once
    // the program is to end.
    bool runQueuedTurns()
    {
        bool running = true;
        // The queue is asked again after every turn, so messages queued by a turn are handled as
        // well.
        while (running && windows().hasPendingMessage())
            running = program->runOneTurn();
        return running;
    }

    void click(int id)
    {
        clickControl(windows(), MAIN_WINDOW, id);
        runQueuedTurns();
    }

    void doubleClickEntry(int listId, const std::string& entry)
    {
        const auto entries = listEntries(listId);
        const auto found = std::find(entries.begin(), entries.end(), entry);
        // Ends this helper and not the calling test. Without it a missing entry would be
        // double-clicked at an index one past the last.
        ASSERT_NE(found, entries.end()) << entry;
        doubleClickListEntry(windows(), MAIN_WINDOW, listId, static_cast<int>(found - entries.begin()));
        runQueuedTurns();
    }

    // Replaces the field's text key by key, letters beyond ASCII included.
    void typeSearchText(const std::string& utf8Text)
    {
        QWidget* field = widgetOf(windows(), MAIN_WINDOW, IDC_SEARCH_TEXT);
        ASSERT_NE(field, nullptr);
        field->setFocus(Qt::OtherFocusReason);
        // Selects and deletes the old text first, since typing alone would add to it. No turn is
        // run here; searchByEnter does that after the Return key.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        typeInto(windows(), MAIN_WINDOW, IDC_SEARCH_TEXT, utf8Text);
    }

    void searchByEnter(const std::string& utf8Text)
    {
        typeSearchText(utf8Text);
        pressKey(windows(), MAIN_WINDOW, Qt::Key_Return);
        runQueuedTurns();
    }

    void setChecked(int id, bool checked)
    {
        // A click toggles the box, so it is given only when the state differs from the wanted one.
        if ((windows().checkState(MAIN_WINDOW, id) == 1) != checked)
            clickControl(windows(), MAIN_WINDOW, id);
        runQueuedTurns();
        ASSERT_EQ(windows().checkState(MAIN_WINDOW, id), checked ? 1 : 0);
    }

    std::vector<std::string> listEntries(int id)
    {
        std::vector<std::string> entries;
        for (int index = 0; index < windows().listCount(MAIN_WINDOW, id); ++index)
            entries.push_back(windows().listText(MAIN_WINDOW, id, index).value_or("?"));
        return entries;
    }

    std::string status() { return windows().text(MAIN_WINDOW, IDC_STATUS); }

    // The widest result entry measured as the search measures it.
    int widestResult()
    {
        const FontId font = windows().createFont(mainWindowFont(state().windowFontFit));
        // Stays 0 when the result list is empty.
        int widest = 0;
        for (const std::string& entry : listEntries(IDC_RESULTS))
            widest = std::max(widest, windows().textExtent(font, entry).width);
        windows().deleteFont(font);
        return widest;
    }

    std::vector<std::string> boxTexts()
    {
        std::vector<std::string> texts;
        for (const SeenBox& box : boxes.seen())
            texts.push_back(box.text);
        return texts;
    }

    std::optional<int> focusedId()
    {
        const auto focus = windows().focusedControl();
        // No focus at all and focus in another window both give no value.
        if (!focus || focus->window != MAIN_WINDOW)
            return std::nullopt;
        return focus->id;
    }

    // Declared before program and therefore destroyed after it, so the directories and the box
    // answerer outlive the program that uses them.
    TempTree tree;
    TempTree windir;
    MessageBoxAnswerer boxes;
    std::unique_ptr<Program> program;
    std::optional<int> startOutcome;
};

} // namespace qen::test
