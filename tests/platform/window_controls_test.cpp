#include "platform/window_inspection.h"
#include "platform/window_system.h"
#include "tests/support/gui_driving.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QWindow>
#include <gtest/gtest.h>

namespace qen {
namespace {

using test::controlSpec;

constexpr int kMain = 1;
constexpr int kViewer = 3;
constexpr int kShared = 200;
constexpr int kEdit = 104;
constexpr int kCheck = 111;
constexpr int kButton = 113;

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::createShownWindow(windows, kMain, {
            controlSpec(ControlClass::Edit, kEdit, "LB_RESETCONTENT", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, {10, 30, 150, 24}),
            controlSpec(ControlClass::Static, kShared, "", SS_LEFT, {10, 60, 200, 20}),
            controlSpec(ControlClass::Static, -1, "Listings:", SS_LEFT, {10, 5, 100, 20}),
            controlSpec(ControlClass::Button, kCheck, "&Gro\xDF-/Kleinschreibung", WS_TABSTOP | BS_AUTOCHECKBOX, {10, 90, 200, 24}),
            controlSpec(ControlClass::Button, kButton, "&Lade in Qen-Basic", WS_TABSTOP, {10, 120, 150, 24}),
            // A group box made after the button it surrounds lets clicks through.
            controlSpec(ControlClass::Button, -1, "Durchsuchen...", BS_GROUPBOX, {0, 80, 250, 80}),
        });
        test::createShownWindow(windows, kViewer, {
            controlSpec(ControlClass::Edit, kShared, "", WS_BORDER | ES_MULTILINE | ES_READONLY, {5, 34, 300, 200}),
        });
    }

    WindowSystem windows;
};

TEST_F(ControlsTest, ControlsAreFoundByWindowAndId)
{
    EXPECT_NE(widgetOf(windows, kMain, kShared), widgetOf(windows, kViewer, kShared));
    windows.setText(kViewer, kShared, "viewer");
    windows.setText(kMain, kShared, "main");
    EXPECT_EQ(windows.text(kViewer, kShared), "viewer");
    EXPECT_EQ(windows.text(kMain, kShared), "main");
    EXPECT_EQ(windows.childIds(kMain), (std::vector<int>{kEdit, kShared, -1, kCheck, kButton, -1}));
    EXPECT_TRUE(controlExists(windows, kMain, kCheck));
    EXPECT_FALSE(controlExists(windows, kViewer, kCheck));
    EXPECT_FALSE(controlExists(windows, kMain, -1));
    EXPECT_FALSE(controlExists(windows, 2, kShared));
    EXPECT_EQ(windows.controlStyle(kMain, kCheck), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX);
    EXPECT_EQ(controlRect(windows, kMain, kButton), (Rect{10, 120, 150, 24}));
}

TEST_F(ControlsTest, CreatingWhatExistsOrWhereNothingIsFails)
{
    EXPECT_FALSE(windows.createWindow(kMain, WindowSpec{}));
    EXPECT_FALSE(windows.createControl(kMain, controlSpec(ControlClass::Button, kButton, "again", 0, {0, 0, 10, 10})));
    EXPECT_FALSE(windows.createControl(7, controlSpec(ControlClass::Button, 5, "nowhere", 0, {0, 0, 10, 10})));
    EXPECT_TRUE(windows.createControl(kMain, controlSpec(ControlClass::Static, -1, "second label", SS_LEFT, {0, 0, 10, 10})));
    // Calls on what does not exist read as empty and do nothing.
    windows.setText(7, 1, "x");
    windows.setCheck(kMain, 999, 1);
    EXPECT_EQ(windows.text(7, 1), "");
    EXPECT_EQ(windows.checkState(kMain, 999), 0);
    EXPECT_EQ(windows.listCurrentSelection(kMain, kEdit), -1);
    EXPECT_EQ(widgetOf(windows, 7, 0), nullptr);
}

TEST_F(ControlsTest, TextsAreShownByTheDisplayRuleAndReadBackAsSet)
{
    auto* label = qobject_cast<QLabel*>(widgetOf(windows, kMain, kShared));
    ASSERT_NE(label, nullptr);
    struct Case { std::string bytes; QString shown; };
    const std::vector<Case> cases = {
        {"Gefunden: 3", QStringLiteral("Gefunden: 3")},
        {"\xC3\x84nderung", QString::fromUtf8("Änderung")},
        {"\xC4nderung", QString::fromUtf8("Änderung")},
        {"<b>&\x80</b>", QString::fromUtf8("<b>&€</b>")},
    };
    for (const Case& c : cases) {
        windows.setText(kMain, kShared, c.bytes);
        EXPECT_EQ(label->text(), c.shown);
        EXPECT_EQ(windows.text(kMain, kShared), c.bytes);
    }
    EXPECT_EQ(qobject_cast<QAbstractButton*>(widgetOf(windows, kMain, kCheck))->text(),
              QString::fromUtf8("&Groß-/Kleinschreibung"));
}

TEST_F(ControlsTest, AnEditFieldReadsBackWhatWasTypedAsWindows1252)
{
    struct Case { const char* typed; std::string bytes; };
    for (const Case& c : {Case{"PRINT", "PRINT"}, Case{"Größe", "Gr\xF6\xDF" "e"}, Case{"€ und Ω", "\x80 und ?"}}) {
        test::typeInto(windows, kMain, kEdit, c.typed);
        EXPECT_EQ(windows.text(kMain, kEdit), c.bytes);
    }
}

TEST_F(ControlsTest, WindowTitlesAreShownByTheDisplayRule)
{
    constexpr int kTitled = 4;
    WindowSpec spec;
    spec.title = "Suche von [*] in der Datei \xDC" "BUNG.LST";
    spec.client = {200, 100};
    ASSERT_TRUE(windows.createWindow(kTitled, spec));
    windows.showWindow(kTitled);
    EXPECT_EQ(windowTitle(windows, kTitled), "Suche von [*] in der Datei \xDC" "BUNG.LST");
    QWindow* shown = widgetOf(windows, kTitled, 0)->windowHandle();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title(), QString::fromUtf8("Suche von [*] in der Datei ÜBUNG.LST"));

    // Each name by its own encoding: a term in Windows-1252 before a UTF-8 path.
    spec.title = "Suche von Gr\xFC\xDF" "e in der Datei /\xC3\xA4/x\ty.LST";
    ASSERT_TRUE(windows.createWindow(kTitled + 1, spec));
    windows.showWindow(kTitled + 1);
    EXPECT_EQ(widgetOf(windows, kTitled + 1, 0)->windowHandle()->title(),
              QString::fromUtf8("Suche von Grüße in der Datei /ä/x□y.LST"));
}

TEST_F(ControlsTest, WindowsKeepTheirClientSize)
{
    const Rect client = clientRect(windows, kMain);
    EXPECT_EQ(client, (Rect{0, 0, 480, 360}));
    QWidget* window = widgetOf(windows, kMain, 0);
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const Size screen = windows.screenSize();
    EXPECT_GT(screen.width, 0);
    EXPECT_GT(screen.height, 0);
}

TEST_F(ControlsTest, CheckStateVisibilityAndFocusAreKept)
{
    windows.setCheck(kMain, kCheck, 1);
    EXPECT_EQ(windows.checkState(kMain, kCheck), 1);
    windows.setCheck(kMain, kCheck, 0);
    EXPECT_EQ(windows.checkState(kMain, kCheck), 0);

    windows.showControl(kMain, kButton, false);
    EXPECT_FALSE(isControlShown(windows, kMain, kButton));
    EXPECT_FALSE(widgetOf(windows, kMain, kButton)->isVisible());
    EXPECT_TRUE(controlExists(windows, kMain, kButton));
    windows.showControl(kMain, kButton, true);
    EXPECT_TRUE(isControlShown(windows, kMain, kButton));

    windows.setFocus(kMain, kCheck);
    EXPECT_EQ(windows.focusedControl(), (ControlRef{kMain, kCheck}));
    windows.setFocus(kViewer, kShared);
    EXPECT_EQ(windows.focusedControl(), (ControlRef{kViewer, kShared}));
}

TEST_F(ControlsTest, ClicksGoThroughGroupBoxesAndLabels)
{
    test::pendingMessages(windows);
    test::clickControl(windows, kMain, kButton);
    const auto message = test::nextMessage(windows);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->controlId, kButton);
}

TEST_F(ControlsTest, ADestroyedWindowTakesItsControlsAndMessagesAlong)
{
    widgetOf(windows, kViewer, 0)->close();
    ASSERT_TRUE(windows.hasPendingMessage());
    windows.destroyWindow(kViewer);
    EXPECT_FALSE(windowExists(windows, kViewer));
    EXPECT_FALSE(controlExists(windows, kViewer, kShared));
    EXPECT_FALSE(windows.hasPendingMessage());
    EXPECT_TRUE(windowExists(windows, kMain));
    EXPECT_TRUE(windows.createWindow(kViewer, WindowSpec{}));
}

TEST_F(ControlsTest, DestroyingAllWindowsLeavesNone)
{
    widgetOf(windows, kMain, 0)->close();
    windows.destroyAllWindows();
    EXPECT_FALSE(windowExists(windows, kViewer));
    EXPECT_FALSE(windowExists(windows, kMain));
    EXPECT_FALSE(windows.hasPendingMessage());
    EXPECT_TRUE(windows.createWindow(kMain, WindowSpec{}));
}

} // namespace
} // namespace qen
