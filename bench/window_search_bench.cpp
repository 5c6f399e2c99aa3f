// Times the main window's subdirectory search the way a user runs it: term
// typed, "&Unterverzeichnisse einschließen" checked, "&OK" pressed; the clock
// runs from the "&OK" command until the status line reads "Gefunden: N" and
// the window has painted what it found: on a real X server until the server
// has handled every request the paints made.
//
//   qen-window-search-bench [-i] TREE TERM [RUNS]
//
// -i unchecks "&Groß-/Kleinschreibung", as qen-suche -i ignores case.
// Prints one line per run and a last line "median_seconds=S hits=N". The
// first run warms the page cache and is not counted. With RUNS 0 the
// program searches once, lets the window paint what it found, prints
// "hits=N" and quits: a whole process, to be timed from outside
// (bench/window_process.sh). It runs on the platform QT_QPA_PLATFORM names,
// offscreen when none is named.

#include "app/main_window_ids.h"
#include "app/program.h"
#include "platform/window_inspection.h"
#include "system/process.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace qen;

struct RunResult {
    double seconds = 0;
    std::string status;
};

void clickButton(WindowSystem& windows, int id)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widgetOf(windows, MAIN_WINDOW, id)))
        button->click();
}

// Counts the events that lay out or paint a widget.
class PaintWatch : public QObject {
public:
    PaintWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    int seen = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Paint || type == QEvent::UpdateRequest || type == QEvent::LayoutRequest ||
            type == QEvent::Timer)
            ++seen;
        return false;
    }
};

// Turns of the event loop until one of them lays out and paints nothing, each
// ended by a round trip to the window system, so that an X server has drawn
// what the turn sent.
void waitUntilPainted()
{
    PaintWatch watch;
    int before = 0;
    do {
        before = watch.seen;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QGuiApplication::sync();
    } while (watch.seen != before);
}

// Runs turns of the main loop until the "&OK" command has been handled and
// what it found painted. The window has painted what the last run left
// before the clock starts, as it has when a user presses the button again.
RunResult pressOkAndWait(Program& program)
{
    WindowSystem& windows = program.windows();
    waitUntilPainted();
    clickButton(windows, IDOK);
    const auto started = std::chrono::steady_clock::now();
    while (windows.hasPendingMessage() && program.runOneTurn()) {
    }
    waitUntilPainted();
    const auto ended = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(ended - started).count(), windows.text(MAIN_WINDOW, IDC_STATUS)};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int benchmark(const std::string& tree, const std::string& term, bool ignoreCase, int runs)
{
    QTemporaryDir windowsDirectory;
    Program program(FileSystem({Drive{'C', "/", "/"}}, tree),
                    {WF_PMODE | WF_CPU386, windowsDirectory.path().toStdString()});
    if (program.start()) {
        std::fprintf(stderr, "the main window did not start\n");
        return EXIT_FAILURE;
    }
    WindowSystem& windows = program.windows();
    windows.setText(MAIN_WINDOW, IDC_SEARCH_TEXT, term);
    windows.setCheck(MAIN_WINDOW, IDC_SUBDIRECTORIES, 1);
    windows.setCheck(MAIN_WINDOW, IDC_MATCH_CASE, ignoreCase ? 0 : 1);

    const RunResult warmUp = pressOkAndWait(program);
    if (warmUp.status.rfind("Gefunden: ", 0) != 0) {
        std::fprintf(stderr, "the search did not finish: %s\n", warmUp.status.c_str());
        return EXIT_FAILURE;
    }
    if (runs == 0) {
        std::printf("hits=%s\n", warmUp.status.substr(std::string("Gefunden: ").size()).c_str());
        program.end();
        return EXIT_SUCCESS;
    }
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const RunResult result = pressOkAndWait(program);
        std::printf("run %d: %.4f s, %s\n", run + 1, result.seconds, result.status.c_str());
        times.push_back(result.seconds);
    }
    const std::string hits = warmUp.status.substr(std::string("Gefunden: ").size());
    std::printf("median_seconds=%.4f hits=%s\n", median(times), hits.c_str());
    program.end();
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool ignoreCase = !arguments.empty() && arguments.front() == "-i";
    if (ignoreCase)
        arguments.erase(arguments.begin());
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: %s [-i] TREE TERM [RUNS]\n", argv[0]);
        return EXIT_FAILURE;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int runs = arguments.size() > 2 ? std::max(0, std::atoi(arguments[2].c_str())) : 5;
    return benchmark(arguments[0], arguments[1], ignoreCase, runs);
}
