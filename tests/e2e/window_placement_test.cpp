// Under a window manager both windows have their caption, and with it the
// close box, on the screen, at any scale of the desktop; the viewer offers no
// minimise, and if it is minimised all the same one click on the main window
// brings it back. The built program on a private X server with openbox, as
// on a desktop.

#include "tests/support/case_names.h"
#include "tests/support/private_display.h"
#include "tests/support/temp_tree.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace qen::test {
namespace {

// The frame may reach past the screen's edges by a border or two (its
// client area is as wide as the screen), never by a caption.
void expectCaptionOnScreen(const PrivateDisplay& display, int screenWidth, const QString& window, const char* which)
{
    const auto frame = display.frameRect(window);
    ASSERT_TRUE(frame.has_value()) << which << ": no frame extents";
    EXPECT_GE(frame->x, -2) << which;
    EXPECT_GE(frame->y, -frame->border) << which;
    EXPECT_LE(frame->x + frame->width, screenWidth + 2) << which;
}

// The Motif hints a window set: what the window manager may do with it, and
// which buttons it may draw.
struct MotifHints {
    unsigned functions = 0, decorations = 0;
};

MotifHints motifHints(const PrivateDisplay& display, const QString& window)
{
    const QStringList values = display.windowProperty(window, "_MOTIF_WM_HINTS").section('=', 1).split(',');
    if (values.size() < 3)
        return {};
    return {values[1].trimmed().toUInt(nullptr, 16), values[2].trimmed().toUInt(nullptr, 16)};
}

struct Scale {
    const char* name;
    int factor;
};

void PrintTo(const Scale& c, std::ostream* out)
{
    *out << c.name;
}

class WindowPlacement : public ::testing::TestWithParam<Scale> {};

TEST_P(WindowPlacement, CaptionsOfBothWindowsLieOnTheScreen)
{
    if (!windowManagerAvailable())
        GTEST_SKIP() << "needs Xvfb, xdotool, openbox and xprop";
    TempTree tree;
    tree.file("A.LST", "10 PRINT \"A\"\r\n20 END\r\n");
    TempTree windir;

    // A screen that a desktop at that scale would have.
    const int scale = GetParam().factor;
    const int screenWidth = 1024 * scale;
    PrivateDisplay display(screenWidth, 768 * scale);
    ASSERT_FALSE(display.name().isEmpty());
    ASSERT_TRUE(display.startWindowManager()) << display.windowManagerLog().toStdString();
    QProcess program;
    display.startProgram(program, QEN_SUCHMASCHINE_PROGRAM, tree.root(), windir.root(),
                         {QString("QT_SCALE_FACTOR=%1").arg(GetParam().factor)});
    ASSERT_TRUE(program.waitForStarted(10000));

    const QString main = display.waitForWindow("^Qen-Suchmaschine 2.0$");
    ASSERT_FALSE(main.isEmpty());
    expectCaptionOnScreen(display, screenWidth, main, "main window");

    display.xdotool({"windowfocus", "--sync", main});
    display.xdotool({"key", "ctrl+a"});
    display.xdotool({"type", "--delay", "30", "PRINT"});
    display.press(main, {"Return"});
    const QString viewerTitle = "^Suche von PRINT in der Datei A.LST$";
    const QString viewer = display.pressUntilWindow(main, {"alt+d"}, viewerTitle);
    ASSERT_FALSE(viewer.isEmpty());
    // The frame's own top border lies above the screen, as far as whole
    // pixels of the scaled desktop allow, and all of the caption on it.
    ASSERT_TRUE(display.waitForWindowCount(viewerTitle, 1));
    const auto frame = display.frameRect(viewer);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->y, -scale * (frame->border / scale));
    expectCaptionOnScreen(display, screenWidth, viewer, "viewer");

    constexpr unsigned minimise = 0x08, maximise = 0x10;             // MWM_FUNC_*
    constexpr unsigned minimiseButton = 0x20, maximiseButton = 0x40; // MWM_DECOR_*
    const MotifHints hints = motifHints(display, viewer);
    EXPECT_NE(hints.functions, 0u);
    EXPECT_EQ(hints.functions & (minimise | maximise), 0u);
    EXPECT_EQ(hints.decorations & (minimiseButton | maximiseButton), 0u);
    // The main window activated (its title bar, Alt+Tab) hands the
    // keyboard on to the viewer. Openbox minimises the viewer all the same
    // when asked, and the main window with it; the main window activated
    // from the task bar brings the viewer back.
    for (const bool minimised : {false, true}) {
        if (minimised) {
            display.xdotool({"windowminimize", "--sync", viewer});
            ASSERT_TRUE(display.waitForWindowCount(viewerTitle, 0));
            EXPECT_TRUE(display.waitForWindowCount("^Qen-Suchmaschine 2.0$", 0)) << "the main window stayed";
        }
        display.xdotool({"windowactivate", main});
        EXPECT_TRUE(display.waitForWindowCount(viewerTitle, 1)) << "the viewer did not come back";
        EXPECT_TRUE(display.waitForActiveWindow(viewer)) << "the viewer has not the keyboard, minimised " << minimised;
    }

    display.press(viewer, {"alt+b"});
    display.press(main, {"Escape"});
    ASSERT_TRUE(program.waitForFinished(30000)) << "still running";
    EXPECT_EQ(program.exitCode(), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Scales, WindowPlacement, ::testing::Values(
    Scale{"atScaleOne", 1},
    Scale{"atScaleTwo", 2}),
    ByCaseName());
// clang-format on

} // namespace
} // namespace qen::test
