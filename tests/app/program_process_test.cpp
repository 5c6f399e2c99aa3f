#include "tests/support/case_names.h"
#include "tests/support/private_display.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_tree.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace qen::test {
namespace {

struct KeyEnding {
    const char* name;
    const char* keys;
};

void PrintTo(const KeyEnding& c, std::ostream* out) { *out << c.name; }

class ProgramProcess : public ::testing::TestWithParam<KeyEnding> {};

// What became of a program whose window did not show.
std::string whyNoWindow(QProcess& program, const PrivateDisplay& display)
{
    const std::string server = display.answers() ? "the display answers; " : "the display does not answer; ";
    if (!program.waitForFinished(0))
        return server + "the program is still running";
    return server + "the program ended with status " + std::to_string(program.exitCode()) + ", saying: "
         + program.readAllStandardError().toStdString();
}

TEST_P(ProgramProcess, EndsWithExitCodeZero)
{
    if (!privateDisplayAvailable())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    PrivateDisplay display;
    ASSERT_FALSE(display.name().isEmpty());
    TempTree tree;
    tree.file("A.LST", "10 PRINT\r\n");
    TempTree windir;

    QProcess program;
    display.startProgram(program, QEN_SUCHMASCHINE_PROGRAM, tree.root(), windir.root());
    ASSERT_TRUE(program.waitForStarted(10000));

    const QString window = display.waitForWindow("Qen-Suchmaschine");
    ASSERT_FALSE(window.isEmpty()) << whyNoWindow(program, display);
    display.xdotool({"windowfocus", "--sync", window});
    display.xdotool({"key", "--delay", "100", GetParam().keys});

    ASSERT_TRUE(program.waitForFinished(30000)) << "still running";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, ProgramProcess, ::testing::Values(
    KeyEnding{"escape", "Escape"},
    KeyEnding{"beendenMnemonic", "alt+b"}),
    ByCaseName());

// A display number no X server answers on.
std::string unusedDisplay()
{
    for (int number = 271;; ++number)
        if (!QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(number))
            && !QFileInfo::exists(QString("/tmp/.X%1-lock").arg(number)))
            return ":" + std::to_string(number);
}

struct NoDisplay {
    const char* name;
    QStringList environment;
};

void PrintTo(const NoDisplay& c, std::ostream* out) { *out << c.name; }

class WithoutDisplay : public ::testing::TestWithParam<NoDisplay> {};

// Without a display there is nothing to start: one line says so and the
// program ends at once with status 0.
TEST_P(WithoutDisplay, EndsAtOnceWithStatusZeroAndOneLine)
{
    TempTree tree;
    TempTree windir;
    QStringList environment = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                               QString::fromStdString("QEN_DRIVES=C=" + tree.root()),
                               QString::fromStdString("QEN_WINDIR=" + windir.root())};
    environment += GetParam().environment;
    const ProgramOutcome outcome = runProgram(QEN_SUCHMASCHINE_PROGRAM, {}, tree.root(), environment);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    EXPECT_TRUE(outcome.err.starts_with("qen-suchmaschine: keine Anzeige erreichbar")) << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(Ways, WithoutDisplay, ::testing::Values(
    NoDisplay{"displayUnset", {"DISPLAY"}},
    NoDisplay{"displayEmpty", {"DISPLAY="}},
    NoDisplay{"displayPointingNowhere", {QString::fromStdString("DISPLAY=" + unusedDisplay())}}),
    ByCaseName());

} // namespace
} // namespace qen::test
