#pragma once
// Drives a viewer from inside its own loop: opening it blocks until it is
// closed, so a test queues its steps before opening it.

#include "platform/window_inspection.h"
#include "platform/window_system.h"

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace qen::test {

// Runs each step only once no message waits and no modal box is open, so a
// step sees what the viewer's loop made of the one before. A box nobody
// answers, or a viewer still open long after the last step, fails the test
// and is closed, so the test can end.
class ViewerScript {
public:
    // viewerWindow: the number the viewer's window has in windows.
    ViewerScript(WindowSystem& windows, int viewerWindow, std::vector<std::function<void()>> steps)
        : windows_(windows), viewerWindow_(viewerWindow), steps_(std::move(steps))
    {
        schedule();
    }

    bool finished() const { return next_ == steps_.size(); }

private:
    static constexpr int idleTurnsBeforeGivingUp = 2000;

    void schedule()
    {
        QTimer::singleShot(0, &context_, [this] { runNextWhenIdle(); });
    }

    void runNextWhenIdle()
    {
        if (QWidget* box = QApplication::activeModalWidget()) {
            if (++modalTurns_ == idleTurnsBeforeGivingUp * 10) {
                ADD_FAILURE() << "a modal box stayed open";
                box->close();
            }
            return schedule();
        }
        if (windows_.hasPendingMessage())
            return schedule();
        if (!finished()) {
            steps_[next_++]();
            return schedule();
        }
        if (!windowExists(windows_, viewerWindow_))
            return;
        if (++idleTurns_ < idleTurnsBeforeGivingUp)
            return schedule();
        ADD_FAILURE() << "the viewer stayed open after the last step";
        if (QWidget* viewer = widgetOf(windows_, viewerWindow_, 0))
            viewer->close();
    }

    WindowSystem& windows_;
    int viewerWindow_;
    std::vector<std::function<void()>> steps_;
    std::size_t next_ = 0;
    int idleTurns_ = 0;
    int modalTurns_ = 0;
    QObject context_;
};

} // namespace qen::test
