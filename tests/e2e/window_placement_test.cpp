// Under a window manager both windows have their caption, and with it the
// close box, on the screen: the built program on a private X server with
// openbox, as on a desktop.

#include "tests/support/private_display.h"
#include "tests/support/temp_tree.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace qen::test {
namespace {

// The frame may reach past the screen's edges by a border or two (the
// viewer's window rectangle starts two borders above the screen, and its
// client area is as wide as the screen), never by a caption.
void expectCaptionOnScreen(const PrivateDisplay& display, const QString& window, const char* which)
{
    const auto frame = display.frameRect(window);
    ASSERT_TRUE(frame.has_value()) << which << ": no frame extents";
    EXPECT_GE(frame->x, -2) << which;
    EXPECT_GE(frame->y, -2) << which;
    EXPECT_LE(frame->x + frame->width, 1024 + 2) << which;
}

TEST(WindowPlacement, CaptionsOfBothWindowsLieOnTheScreen)
{
    if (!windowManagerAvailable())
        GTEST_SKIP() << "needs Xvfb, xdotool, openbox and xprop";
    TempTree tree;
    tree.file("A.LST", "10 PRINT \"A\"\r\n20 END\r\n");
    TempTree windir;

    PrivateDisplay display;
    ASSERT_FALSE(display.name().isEmpty());
    ASSERT_TRUE(display.startWindowManager()) << display.windowManagerLog().toStdString();
    QProcess program;
    display.startProgram(program, QEN_SUCHMASCHINE_PROGRAM, tree.root(), windir.root());
    ASSERT_TRUE(program.waitForStarted(10000));

    const QString main = display.waitForWindow("^Qen-Suchmaschine 2.0$");
    ASSERT_FALSE(main.isEmpty());
    expectCaptionOnScreen(display, main, "main window");

    display.xdotool({"windowfocus", "--sync", main});
    display.xdotool({"key", "ctrl+a"});
    display.xdotool({"type", "--delay", "30", "PRINT"});
    display.press(main, {"Return", "alt+d"});
    const QString viewer = display.waitForWindow("^Suche von PRINT in der Datei A.LST$");
    ASSERT_FALSE(viewer.isEmpty());
    expectCaptionOnScreen(display, viewer, "viewer");

    display.press(viewer, {"alt+b"});
    display.press(main, {"Escape"});
    ASSERT_TRUE(program.waitForFinished(30000)) << "still running";
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
} // namespace qen::test
