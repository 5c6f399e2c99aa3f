/*
 * Runs the built program as a process of its own and judges it by its exit status and by what it
 * prints. The tests that need a window start a private display, wait for the window, send it keys
 * and wait for the process to end; they are skipped where the tools are missing. The others take
 * the display away through the environment and read the collected output. Each group is a table of
 * cases whose names label the tests.
 */
#include "tests/support/case_names.h"
#include "tests/support/private_display.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_tree.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qen::test {
namespace {

struct KeyEnding {
    const char* name;
    // In xdotool's notation, with modifiers joined by a plus sign, as in "alt+b".
    const char* keys;
};

// GoogleTest finds this by the type of its argument and prints the case's name in place of its raw
// bytes.
void PrintTo(const KeyEnding& c, std::ostream* out)
{
    *out << c.name;
}

class ProgramProcess : public ::testing::TestWithParam<KeyEnding> {};

// What became of a program whose window did not show.
std::string whyNoWindow(QProcess& program, const PrivateDisplay& display)
{
    // Asked first, so that the message tells trouble with the display from trouble with the
    // program.
    const std::string server = display.answers() ? "the display answers; " : "the display does not answer; ";
    if (!program.waitForFinished(0))
        return server + "the program is still running";
    return server + "the program ended with status " + std::to_string(program.exitCode()) +
           ", saying: " + program.readAllStandardError().toStdString();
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
    // The keys go to whichever window has the focus, and no window manager runs here to give it.
    // With --sync the call returns once the focus has moved, so the key that follows is not lost.
    display.xdotool({"windowfocus", "--sync", window});
    display.xdotool({"key", "--delay", "100", GetParam().keys});

    ASSERT_TRUE(program.waitForFinished(30000)) << "still running";
    // The exit code means something only after a normal exit; a crash is reported through the exit
    // status.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, ProgramProcess, ::testing::Values(
    KeyEnding{"escape", "Escape"},
    KeyEnding{"beendenMnemonic", "alt+b"}),
    ByCaseName());
// clang-format on

struct QuitCase {
    const char* name;
    const char* keys;
    // Also decides which tools the test requires. Alt+F4 is a key of the window manager, which
    // then asks the window to close, so without openbox this case would not reach the close box's
    // path.
    bool underOpenbox; // the close box is the window manager's
};

void PrintTo(const QuitCase& c, std::ostream* out)
{
    *out << c.name;
}

class QuitDuringAHungWalk : public ::testing::TestWithParam<QuitCase> {};

// Looks every 50 ms and returns at once if the file is already there. The file is tested before
// the clock, so one that appears during the last sleep still counts.
bool waitForFile(const std::string& path, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(QString::fromStdString(path))) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

// "&Beenden" and the close box end the program while a thread of its walk
// never comes back from opening a listing, as on a hung network mount.
TEST_P(QuitDuringAHungWalk, EndsTheProgramWithStatusZero)
{
    if (!(GetParam().underOpenbox ? windowManagerAvailable() : privateDisplayAvailable()))
        GTEST_SKIP() << "needs Xvfb and xdotool" << (GetParam().underOpenbox ? ", openbox, xprop" : "");
    PrivateDisplay display;
    ASSERT_FALSE(display.name().isEmpty());
    if (GetParam().underOpenbox) {
        // Runs before the program starts, so the window is managed from the moment it opens.
        ASSERT_TRUE(display.startWindowManager()) << display.windowManagerLog().toStdString();
    }
    TempTree tree;
    tree.file("A/EINS.LST", "10 PRINT\r\n");
    tree.file("B/HALT.LST", "10 PRINT\r\n");
    TempTree windir;
    // Lies outside the tree, so the marker file is not among the files that the walk searches.
    const std::string reached = windir.path("reached");

    QProcess program;
    // The library is loaded into the program ahead of the others. It is told through the
    // environment which listing to hold and which file marks that the walk has come to it.
    display.startProgram(program, QEN_SUCHMASCHINE_PROGRAM, tree.root(), windir.root(),
                         {"LD_PRELOAD=" QEN_HELD_LISTING_LIBRARY, "QEN_HELD_LISTING=HALT.LST",
                          QString::fromStdString("QEN_HELD_LISTING_REACHED=" + reached)});
    ASSERT_TRUE(program.waitForStarted(10000));
    // The anchors ask for the whole title, where the test above is content with a part of it.
    const QString window = display.waitForWindow("^Qen-Suchmaschine 2.0$");
    ASSERT_FALSE(window.isEmpty()) << whyNoWindow(program, display);
    // "&Unterverzeichnisse einschließen", then Enter for "&OK".
    display.press(window, {"alt+u", "Return"});
    // The quit key may go out only once the walk is stuck. Sent earlier, it could end a program
    // whose threads were all still able to finish.
    ASSERT_TRUE(waitForFile(reached, 60000)) << "the walk never came to HALT.LST";

    display.press(window, {GetParam().keys});
    // The held thread does not come back, so a program that waited for it before ending would run
    // into this limit.
    ASSERT_TRUE(program.waitForFinished(60000)) << "still running";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, QuitDuringAHungWalk,
                         ::testing::Values(QuitCase{"beendenMnemonic", "alt+b", false},
                                           QuitCase{"closeBoxByAltF4", "alt+F4", true}),
                         ByCaseName());

// A display number no X server answers on.
std::string unusedDisplay()
{
    // A server with number n has the socket Xn and the lock file .Xn-lock, so a number counts as
    // unused only when both are absent. With neither file for 271, the result is ":271".
    for (int number = 271;; ++number)
        if (!QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(number)) &&
            !QFileInfo::exists(QString("/tmp/.X%1-lock").arg(number)))
            return ":" + std::to_string(number);
}

struct NoDisplay {
    const char* name;
    // A bare name removes the variable and NAME=value sets it: "DISPLAY" leaves it unset,
    // "DISPLAY=" leaves it set but empty.
    QStringList environment;
};

void PrintTo(const NoDisplay& c, std::ostream* out)
{
    *out << c.name;
}

class WithoutDisplay : public ::testing::TestWithParam<NoDisplay> {};

// Without a display there is nothing to start: one line says so and the
// program ends at once with status 0.
TEST_P(WithoutDisplay, EndsAtOnceWithStatusZeroAndOneLine)
{
    TempTree tree;
    TempTree windir;
    // The bare names take away what could lead Qt to another platform or to a Wayland display of
    // the machine running the test. The case then adds its own DISPLAY entry.
    QStringList environment = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                               QString::fromStdString("QEN_DRIVES=C=" + tree.root()),
                               QString::fromStdString("QEN_WINDIR=" + windir.root())};
    environment += GetParam().environment;
    const ProgramOutcome outcome = runProgram(QEN_SUCHMASCHINE_PROGRAM, {}, tree.root(), environment);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
    // Counts line feeds, so both a second line and a line without its end would fail.
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    EXPECT_TRUE(outcome.err.starts_with("qen-suchmaschine: keine Anzeige erreichbar")) << outcome.err;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ways, WithoutDisplay, ::testing::Values(
    NoDisplay{"displayUnset", {"DISPLAY"}},
    NoDisplay{"displayEmpty", {"DISPLAY="}},
    NoDisplay{"displayPointingNowhere", {QString::fromStdString("DISPLAY=" + unusedDisplay())}}),
    ByCaseName());
// clang-format on

struct DesktopArgument {
    const char* name;
    QStringList arguments;
    // Pieces are looked for separately, so their order and the text between them are left open.
    std::vector<std::string> said; // each in the text, and it ends with a line feed
};

void PrintTo(const DesktopArgument& c, std::ostream* out)
{
    *out << c.name;
}

class DesktopArguments : public ::testing::TestWithParam<DesktopArgument> {};

// Answered with or without a display, and no window opens: with DISPLAY
// pointing nowhere the program would otherwise say that it has none.
TEST_P(DesktopArguments, PrintAShortTextAndEndWithStatusZero)
{
    TempTree tree;
    // Neither value gives a usable display, so an empty error output shows that the argument was
    // answered before a display was looked for.
    for (const QString& display : {QString("DISPLAY"), QString::fromStdString("DISPLAY=" + unusedDisplay())}) {
        const ProgramOutcome outcome = runProgram(QEN_SUCHMASCHINE_PROGRAM, GetParam().arguments, tree.root(),
                                                  {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", display});
        EXPECT_EQ(outcome.status, 0) << display.toStdString();
        EXPECT_EQ(outcome.err, "") << display.toStdString();
        EXPECT_TRUE(outcome.out.ends_with('\n')) << outcome.out;
        for (const std::string& text : GetParam().said)
            EXPECT_NE(outcome.out.find(text), std::string::npos) << text << " in\n" << outcome.out;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Arguments, DesktopArguments, ::testing::Values(
    DesktopArgument{"version", {"--version"}, {std::string("qen-suchmaschine ") + QEN_VERSION + "\n"}},
    DesktopArgument{"help", {"--help"}, {"Aufruf: qen-suchmaschine", QEN_VERSION, "QEN_DRIVES", "QEN_WINDIR",
                                         "--version"}},
    DesktopArgument{"helpAfterAnotherArgument", {"beliebig", "--help"}, {"Aufruf: qen-suchmaschine"}}),
    ByCaseName());
// clang-format on

// Any other argument is passed over: the program goes on to look for its
// display.
TEST(DesktopArguments, AnyOtherArgumentIsPassedOver)
{
    TempTree tree;
    // Two arguments resemble --help and the third looks like a listing. With DISPLAY removed, the
    // message about the missing display proves that the program got past all three, without a
    // window having to open.
    const ProgramOutcome outcome = runProgram(QEN_SUCHMASCHINE_PROGRAM, {"-h", "--hilfe", "A.LST"}, tree.root(),
                                              {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(outcome.err.starts_with("qen-suchmaschine: keine Anzeige erreichbar")) << outcome.err;
}

} // namespace
} // namespace qen::test
