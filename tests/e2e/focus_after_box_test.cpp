// When a message box closes, the keyboard is back in the main window, so the
// next key works without a click: with a window manager, and without one,
// where nobody but the program hands it on. The built program on a private
// X server.

#include "tests/support/case_names.h"
#include "tests/support/private_display.h"
#include "tests/support/temp_tree.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace qen::test {
namespace {

const QString mainTitle = "^Qen-Suchmaschine 2.0$"; // the boxes have the same caption

struct Desktop {
    const char* name;
    bool windowManager;
};

void PrintTo(const Desktop& c, std::ostream* out)
{
    *out << c.name;
}

class FocusAfterBox : public ::testing::TestWithParam<Desktop> {};

TEST_P(FocusAfterBox, TheKeysAfterABoxReachTheMainWindow)
{
    if (!(GetParam().windowManager ? windowManagerAvailable() : privateDisplayAvailable()))
        GTEST_SKIP() << "needs Xvfb and xdotool (and openbox)";
    TempTree tree;
    tree.file("A.LST", "10 PRINT\r\n");
    TempTree windir;
    PrivateDisplay display;
    ASSERT_FALSE(display.name().isEmpty());
    if (GetParam().windowManager) {
        ASSERT_TRUE(display.startWindowManager()) << display.windowManagerLog().toStdString();
    }
    QProcess program;
    display.startProgram(program, QEN_SUCHMASCHINE_PROGRAM, tree.root(), windir.root());
    ASSERT_TRUE(program.waitForStarted(10000));
    const QString main = display.waitForWindow(mainTitle);
    ASSERT_FALSE(main.isEmpty());
    // Keys go where the focus is, not to the window under the pointer.
    display.xdotool({"mousemove", "1020", "760"});
    display.xdotool({"windowfocus", "--sync", main});

    display.xdotool({"key", "--delay", "100", "ctrl+a", "BackSpace", "Return"});
    ASSERT_TRUE(display.waitForWindowCount(mainTitle, 2)) << "no \"Nach NICHTS suche ich nicht!\"";
    display.xdotool({"key", "Return"});
    ASSERT_TRUE(display.waitForWindowCount(mainTitle, 1));

    display.xdotool({"key", "alt+i"});
    ASSERT_TRUE(display.waitForWindowCount(mainTitle, 2, 5000)) << "Alt+I after the box did not reach the window";
    display.xdotool({"key", "Return"});
    ASSERT_TRUE(display.waitForWindowCount(mainTitle, 1));

    display.xdotool({"key", "Escape"});
    ASSERT_TRUE(program.waitForFinished(5000)) << "Escape after the Info box did not reach the window";
    EXPECT_EQ(program.exitCode(), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Desktops, FocusAfterBox, ::testing::Values(
    Desktop{"withoutWindowManager", false},
    Desktop{"underOpenbox", true}),
    ByCaseName());
// clang-format on

} // namespace
} // namespace qen::test
