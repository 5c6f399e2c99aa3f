/*
 * Lets the fatal error report run in a child process, since it ends the process it runs in, and
 * checks both the message box and the exit status. A timer started beforehand writes what the box
 * shows to stderr and closes it; the death test then matches that line.
 */
#include "platform/fatal_error.h"

#include "platform/display_text.h"
#include "platform/window_system.h"
#include "system/ansi_text.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>

namespace qen {
namespace {

// Tells on stderr what the open box shows, then answers it, so that the
// dying child's output can be matched.
void tellAndAnswerBoxes()
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The timer may fire before the box is up; the next tick, 5 ms later, looks again.
        if (box == nullptr || !box->isVisible())
            return;
        std::fprintf(stderr, "box [%s] title [%s] stop %d buttons %d\n", toWindows1252(box->text()).c_str(),
                     toWindows1252(box->windowTitle()).c_str(), box->icon() == QMessageBox::Critical,
                     static_cast<int>(box->buttons().size()));
        box->done(QMessageBox::Ok);
    });
    timer->start(5);
}

[[noreturn]] void reportFromAFreshWindowSystem(int code)
{
    tellAndAnswerBoxes();
    WindowSystem windows;
    WindowParams params;
    params.title = "Qen-Suchmaschine 2.0";
    params.frameTopLeft = {10, 10};
    params.client = {200, 100};
    windows.createWindow(1, params);
    windows.showWindow(1);
    reportFatalError(windows, code);
}

TEST(FatalErrorDeathTest, BoxThenExitWithTheLowByte)
{
    // The threadsafe style runs the test binary anew for the child instead of continuing in a bare
    // fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The status keeps the low byte, so -2 becomes 256 - 2 = 254. In the text the sign has a
    // column of its own before three digits: -002, but a blank and 062.
    EXPECT_EXIT(reportFromAFreshWindowSystem(-2), ::testing::ExitedWithCode(254),
                "box \\[Qen-BASIC Runtime Error -002\\] title \\[Fehler\\] stop 1 buttons 1");
    EXPECT_EXIT(reportFromAFreshWindowSystem(62), ::testing::ExitedWithCode(62),
                "box \\[Qen-BASIC Runtime Error  062\\] title \\[Fehler\\] stop 1 buttons 1");
}

} // namespace
} // namespace qen
