/*
 * Exercises the window system's controls through two shown windows, a main window and a viewer,
 * that share one control id. The tests set values through the window system and look at the Qt
 * widgets behind them, or drive the widgets and read back through the window system. Between them
 * they cover lookup, text encodings, held painting, accessibility, focus and the clearing away of
 * destroyed windows.
 */
#include "platform/window_inspection.h"
#include "platform/window_system.h"
#include "tests/support/gui_driving.h"
#include "tests/support/paint_watch.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace qen {
namespace {

using test::controlParams;

constexpr int mainWindow = 1;
constexpr int viewerWindow = 3;
// Used for a label in the main window and an edit field in the viewer, so an id is meaningful only
// together with its window.
constexpr int sharedId = 200;
constexpr int editId = 104;
constexpr int checkId = 111;
constexpr int buttonId = 113;

class ControlsTest : public ::testing::Test {
protected:
    // The order of the controls matters: childIds is expected to list them as created, and the
    // group box has to come after its button to lie over it.
    void SetUp() override
    {
        // clang-format off
        test::createShownWindow(windows, mainWindow, {
            controlParams(ControlClass::Edit, editId, "LB_RESETCONTENT", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, {10, 30, 150, 24}),
            controlParams(ControlClass::Static, sharedId, "", SS_LEFT, {10, 60, 200, 20}),
            controlParams(ControlClass::Static, -1, "Listings:", SS_LEFT, {10, 5, 100, 20}),
            controlParams(ControlClass::Button, checkId, "&Gro\xDF-/Kleinschreibung", WS_TABSTOP | BS_AUTOCHECKBOX, {10, 90, 200, 24}),
            controlParams(ControlClass::Button, buttonId, "&Lade in Qen-Basic", WS_TABSTOP, {10, 120, 150, 24}),
            // A group box made after the button it surrounds lets clicks through.
            controlParams(ControlClass::Button, -1, "Durchsuchen...", BS_GROUPBOX, {0, 80, 250, 80}),
        });
        // clang-format on
        // clang-format off
        test::createShownWindow(windows, viewerWindow, {
            controlParams(ControlClass::Edit, sharedId, "", WS_BORDER | ES_MULTILINE | ES_READONLY, {5, 34, 300, 200}),
        });
        // clang-format on
    }

    WindowSystem windows;
};

TEST_F(ControlsTest, ControlsAreFoundByWindowAndId)
{
    EXPECT_NE(widgetOf(windows, mainWindow, sharedId), widgetOf(windows, viewerWindow, sharedId));
    windows.setText(viewerWindow, sharedId, "viewer");
    windows.setText(mainWindow, sharedId, "main");
    EXPECT_EQ(windows.text(viewerWindow, sharedId), "viewer");
    EXPECT_EQ(windows.text(mainWindow, sharedId), "main");
    EXPECT_EQ(windows.childIds(mainWindow), (std::vector<int>{editId, sharedId, -1, checkId, buttonId, -1}));
    EXPECT_TRUE(controlExists(windows, mainWindow, checkId));
    EXPECT_FALSE(controlExists(windows, viewerWindow, checkId));
    // The label and the group box both carry -1, so it names no single control and a lookup by it
    // finds nothing, although childIds lists it twice.
    EXPECT_FALSE(controlExists(windows, mainWindow, -1));
    EXPECT_FALSE(controlExists(windows, 2, sharedId));
    // The style reads back with WS_CHILD and WS_VISIBLE in it, besides the two flags the fixture
    // asked for.
    EXPECT_EQ(windows.controlStyle(mainWindow, checkId), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX);
    EXPECT_EQ(controlRect(windows, mainWindow, buttonId), (Rect{10, 120, 150, 24}));
}

// A control changed while its window's painting is held is not painted
// until the painting is let go, and then it is.
TEST_F(ControlsTest, AWindowWhosePaintingIsHeldPaintsNothingUntilItIsLetGo)
{
    QWidget* label = widgetOf(windows, mainWindow, sharedId);
    ASSERT_NE(label, nullptr);
    int paints = 0;
    test::PaintWatch watch([&](QObject*) { ++paints; });
    label->installEventFilter(&watch);
    windows.setText(mainWindow, sharedId, "Bitte warten");
    // Proves first that the watch sees an ordinary change; otherwise the count of zero further
    // down would mean nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints > 0; }, 10000)) << "a change painted, not held";
    paints = 0;
    windows.holdPainting(mainWindow, true);
    windows.setText(mainWindow, sharedId, "Gefunden: 12");
    // Two rounds, so that a paint request posted while the first is handled gets its chance as
    // well.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(paints, 0);
    windows.holdPainting(mainWindow, false);
    // Nothing is changed after the release: the text set during the hold has to be painted by
    // itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints > 0; }, 10000));
    label->removeEventFilter(&watch);
}

TEST_F(ControlsTest, CreatingWhatExistsOrWhereNothingIsFails)
{
    EXPECT_FALSE(windows.createWindow(mainWindow, WindowParams{}));
    EXPECT_FALSE(
        windows.createControl(mainWindow, controlParams(ControlClass::Button, buttonId, "again", 0, {0, 0, 10, 10})));
    EXPECT_FALSE(windows.createControl(7, controlParams(ControlClass::Button, 5, "nowhere", 0, {0, 0, 10, 10})));
    // Unlike a real id, -1 may be used again in the same window, as labels and group boxes do.
    EXPECT_TRUE(windows.createControl(mainWindow, controlParams(ControlClass::Static, -1, "second label", SS_LEFT,
                                                                {0, 0, 10, 10})));
    // Calls on what does not exist read as empty and do nothing.
    windows.setText(7, 1, "x");
    windows.setCheck(mainWindow, 999, 1);
    EXPECT_EQ(windows.text(7, 1), "");
    EXPECT_EQ(windows.checkState(mainWindow, 999), 0);
    // The edit field exists but is no list box, and a list query on it answers -1, no selection.
    EXPECT_EQ(windows.listCurrentSelection(mainWindow, editId), -1);
    EXPECT_EQ(widgetOf(windows, 7, 0), nullptr);
}

// Keeps the set bytes apart from the shown text. The bytes C3 84 are valid UTF-8 and C4 alone is
// Windows-1252; both show as the same umlaut, yet each reads back as it was set.
TEST_F(ControlsTest, TextsAreShownByTheDisplayRuleAndReadBackAsSet)
{
    auto* label = qobject_cast<QLabel*>(widgetOf(windows, mainWindow, sharedId));
    ASSERT_NE(label, nullptr);
    struct Case {
        std::string bytes;
        QString shown;
    };
    const std::vector<Case> cases = {
        {"Gefunden: 3", QStringLiteral("Gefunden: 3")},
        {"\xC3\x84nderung", QString::fromUtf8("Änderung")},
        {"\xC4nderung", QString::fromUtf8("Änderung")},
        {"<b>&\x80</b>", QString::fromUtf8("<b>&€</b>")},
    };
    for (const Case& c : cases) {
        windows.setText(mainWindow, sharedId, c.bytes);
        EXPECT_EQ(label->text(), c.shown);
        EXPECT_EQ(windows.text(mainWindow, sharedId), c.bytes);
    }
    // The ampersand stays in the button's text, where Qt takes it as the mark of the shortcut
    // letter.
    EXPECT_EQ(qobject_cast<QAbstractButton*>(widgetOf(windows, mainWindow, checkId))->text(),
              QString::fromUtf8("&Groß-/Kleinschreibung"));
}

// Typed text can be read two ways. text gives Windows-1252, where the euro sign is 80 but the
// Greek and Polish letters have no place and become question marks; typedText gives UTF-8 and
// loses nothing.
TEST_F(ControlsTest, AnEditFieldReadsBackWhatWasTypedAsWindows1252OrAsTyped)
{
    struct Case {
        const char* typed;
        std::string bytes;
    };
    // clang-format off
    for (const Case& c : {Case{"PRINT", "PRINT"}, Case{"Größe", "Gr\xF6\xDF" "e"}, Case{"€ und Ω Ł", "\x80 und ? ?"}}) {
        test::typeInto(windows, mainWindow, editId, c.typed);
        EXPECT_EQ(windows.text(mainWindow, editId), c.bytes);
        EXPECT_EQ(windows.typedText(mainWindow, editId), c.typed);
    }
    // clang-format on
    windows.setText(mainWindow, editId, "\xC4nderung");
    // Text that was set, not typed, also comes back in UTF-8 here: the single byte C4 as the two
    // bytes of the umlaut.
    EXPECT_EQ(windows.typedText(mainWindow, editId), "Änderung");
}

TEST_F(ControlsTest, WindowTitlesAreShownByTheDisplayRule)
{
    constexpr int titledWindow = 4;
    WindowParams params;
    // clang-format off
    params.title = "Suche von [*] in der Datei \xDC" "BUNG.LST";
    params.client = {200, 100};
    ASSERT_TRUE(windows.createWindow(titledWindow, params));
    windows.showWindow(titledWindow);
    EXPECT_EQ(windowTitle(windows, titledWindow), "Suche von [*] in der Datei \xDC" "BUNG.LST");
    // clang-format on
    QWindow* shown = widgetOf(windows, titledWindow, 0)->windowHandle();
    // Read from the QWindow, which holds the title after Qt has processed it. QWidget treats [*]
    // in a title as the place for its modified mark, so a search for just that term could lose it
    // on the way.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title(), QString::fromUtf8("Suche von [*] in der Datei ÜBUNG.LST"));

    // Each name by its own encoding: a term in Windows-1252 before a UTF-8 path.
    // clang-format off
    params.title = "Suche von Gr\xFC\xDF" "e in der Datei /\xC3\xA4/x\ty.LST";
    ASSERT_TRUE(windows.createWindow(titledWindow + 1, params));
    windows.showWindow(titledWindow + 1);
    // Taken as a whole the title is not valid UTF-8, because of FC DF in the term, and reading it
    // all as Windows-1252 would garble the umlaut in the path. The tab in the name is shown as a
    // box.
    EXPECT_EQ(widgetOf(windows, titledWindow + 1, 0)->windowHandle()->title(),
              QString::fromUtf8("Suche von Grüße in der Datei /ä/x□y.LST"));
    // A bare file name after a flat search, in UTF-8, after the same term.
    params.title = "Suche von Gr\xFC\xDF" "e in der Datei \xC3\x9C" "bung.LST";
    // clang-format on
    ASSERT_TRUE(windows.createWindow(titledWindow + 2, params));
    windows.showWindow(titledWindow + 2);
    EXPECT_EQ(widgetOf(windows, titledWindow + 2, 0)->windowHandle()->title(),
              QString::fromUtf8("Suche von Grüße in der Datei Übung.LST"));
}

// A screen reader meets a window with a minimise box as a frame, one
// without (the viewer, over the main window) as a dialog, each named by its
// caption.
TEST_F(ControlsTest, WindowsAreAFrameOrADialogNamedByTheirCaptions)
{
    constexpr int frameWindow = 4;
    ASSERT_TRUE(test::showMinimisableWindow(windows, frameWindow, "Qen-Suchmaschine 2.0"));
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(widgetOf(windows, frameWindow, 0));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name), "Qen-Suchmaschine 2.0");
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(widgetOf(windows, viewerWindow, 0));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    // The caption comes from createShownWindow, which the fixture called with window number 3.
    EXPECT_EQ(dialog->text(QAccessible::Name), "Test 3");
    EXPECT_EQ(dialog->child(0)->role(), QAccessible::EditableText);
}

TEST_F(ControlsTest, WindowsKeepTheirClientSize)
{
    const Rect client = clientRect(windows, mainWindow);
    EXPECT_EQ(client, (Rect{0, 0, 480, 360}));
    QWidget* window = widgetOf(windows, mainWindow, 0);
    // Equal minimum and maximum sizes keep the user from resizing the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const Size screen = windows.screenSize();
    EXPECT_GT(screen.width, 0);
    EXPECT_GT(screen.height, 0);
}

TEST_F(ControlsTest, CheckStateVisibilityAndFocusAreKept)
{
    windows.setCheck(mainWindow, checkId, 1);
    EXPECT_EQ(windows.checkState(mainWindow, checkId), 1);
    windows.setCheck(mainWindow, checkId, 0);
    EXPECT_EQ(windows.checkState(mainWindow, checkId), 0);

    windows.showControl(mainWindow, buttonId, false);
    EXPECT_FALSE(isControlShown(windows, mainWindow, buttonId));
    EXPECT_FALSE(widgetOf(windows, mainWindow, buttonId)->isVisible());
    // Hiding does not remove a control: it is still found by its id and can be shown again.
    EXPECT_TRUE(controlExists(windows, mainWindow, buttonId));
    windows.showControl(mainWindow, buttonId, true);
    EXPECT_TRUE(isControlShown(windows, mainWindow, buttonId));

    windows.setFocus(mainWindow, checkId);
    // The focus is reported as window and id together, since the id alone could mean a control in
    // either window.
    EXPECT_EQ(windows.focusedControl(), (ControlRef{mainWindow, checkId}));
    windows.setFocus(viewerWindow, sharedId);
    EXPECT_EQ(windows.focusedControl(), (ControlRef{viewerWindow, sharedId}));
}

TEST_F(ControlsTest, ClicksGoThroughGroupBoxesAndLabels)
{
    // Drops what showing the windows left in the queue, so the next message is the click's.
    test::pendingMessages(windows);
    // The button spans y from 120 to 144, inside the later group box from 80 to 160. The click
    // must still reach it and not end at the box.
    test::clickControl(windows, mainWindow, buttonId);
    const auto message = test::nextMessage(windows);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->controlId, buttonId);
}

TEST_F(ControlsTest, ADestroyedWindowTakesItsControlsAndMessagesAlong)
{
    // Leaves a message for the viewer in the queue. Destroying the window has to take it out, or a
    // reader would be handed an event for a window that no longer exists.
    widgetOf(windows, viewerWindow, 0)->close();
    ASSERT_TRUE(windows.hasPendingMessage());
    windows.destroyWindow(viewerWindow);
    EXPECT_FALSE(windowExists(windows, viewerWindow));
    EXPECT_FALSE(controlExists(windows, viewerWindow, sharedId));
    EXPECT_FALSE(windows.hasPendingMessage());
    EXPECT_TRUE(windowExists(windows, mainWindow));
    // The number is free again once its window is destroyed; while the window existed, creating it
    // a second time would fail.
    EXPECT_TRUE(windows.createWindow(viewerWindow, WindowParams{}));
}

TEST_F(ControlsTest, DestroyingAllWindowsLeavesNone)
{
    // As with a single window, a close request still waiting must vanish along with its window.
    widgetOf(windows, mainWindow, 0)->close();
    windows.destroyAllWindows();
    EXPECT_FALSE(windowExists(windows, viewerWindow));
    EXPECT_FALSE(windowExists(windows, mainWindow));
    EXPECT_FALSE(windows.hasPendingMessage());
    EXPECT_TRUE(windows.createWindow(mainWindow, WindowParams{}));
}

} // namespace
} // namespace qen
