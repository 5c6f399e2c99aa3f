#pragma once
// The start of the window program's task: the application on a display.
// Without a display that can be reached there is no task: one line on
// standard error says so, and the process ends at once with status 0.

#include <QApplication>

#include <memory>

namespace qen {

// Never null: without a display it does not return.
std::unique_ptr<QApplication> startTask(int& argc, char** argv);

} // namespace qen
