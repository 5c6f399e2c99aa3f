/*
 * Runs an Xvfb server for a test and drives programs on it through command line tools. The
 * constructor obtains the display's name, and environment() hands that name to every tool and
 * program started here, so they all meet on the same display. xdotool sends keys and searches
 * windows, while xprop and xwininfo read what a window manager set. What happens on the display is
 * learnt by polling with a time limit, and a missed limit comes back as false, an empty string or
 * no value. Calls about frames or the active window need startWindowManager() to have succeeded
 * first.
 */
#include "tests/support/private_display.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

namespace qen::test {

bool privateDisplayAvailable()
{
    return !QStandardPaths::findExecutable("Xvfb").isEmpty() && !QStandardPaths::findExecutable("xdotool").isEmpty();
}

// These are needed on top of the server and xdotool: openbox manages the windows, xprop reads
// their properties and xwininfo their geometry.
bool windowManagerAvailable()
{
    return privateDisplayAvailable() && !QStandardPaths::findExecutable("openbox").isEmpty() &&
           !QStandardPaths::findExecutable("xprop").isEmpty() && !QStandardPaths::findExecutable("xwininfo").isEmpty();
}

PrivateDisplay::PrivateDisplay(int width, int height)
{
    // The server picks a free display itself and writes its number to us.
    // It never resets: a server resets when its last client leaves, and a
    // program that connects during the reset finds no display (the tests'
    // own xdotool calls come and go while the program starts).
    server_.start("Xvfb", {"-displayfd", "1", "-noreset", "-screen", "0", QString("%1x%2x24").arg(width).arg(height),
                           "-nolisten", "tcp"});
    QByteArray number;
    // The number may arrive in pieces, so reading goes on to the line end. The limit of 60 seconds
    // applies to each wait, not to the whole loop. Output "99" gives the name ":99"; without
    // output name_ stays empty.
    while (!number.contains('\n') && server_.waitForReadyRead(60000))
        number += server_.readAllStandardOutput();
    if (!number.trimmed().isEmpty())
        name_ = ":" + QString::fromLatin1(number.trimmed());
}

// The window manager is a client of the server, so it is ended first. Each kill is followed by a
// wait, so that the QProcess members are not destroyed with their processes still running.
PrivateDisplay::~PrivateDisplay()
{
    if (windowManager_.state() != QProcess::NotRunning) {
        windowManager_.kill();
        windowManager_.waitForFinished(5000);
    }
    server_.kill();
    server_.waitForFinished(5000);
}

// The geometry query has to connect to the display, so it shows more than a running process does.
bool PrivateDisplay::answers() const
{
    return server_.state() == QProcess::Running && xdotool({"getdisplaygeometry"}) == 0;
}

QProcessEnvironment PrivateDisplay::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", name_);
    return environment;
}

bool PrivateDisplay::startWindowManager()
{
    // On a loaded machine openbox can take long to manage the screen, and it
    // has been seen to quit before it did; a second start then comes up.
    for (int attempt = 0; attempt < 3; ++attempt) {
        windowManager_.setProcessEnvironment(environment());
        windowManager_.start("openbox", {});
        if (windowManager_.waitForStarted(10000) && windowManagerAnnounced(30000))
            return true;
        // Only failed attempts add their error output to the log. The wait after the kill matters
        // for the next round: a QProcess that is still running refuses to start again.
        windowManagerLog_ += QString::fromLocal8Bit(windowManager_.readAllStandardError());
        windowManager_.kill();
        windowManager_.waitForFinished(5000);
    }
    return false;
}

// Openbox announces itself on the root window once it manages the screen.
bool PrivateDisplay::windowManagerAnnounced(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs && windowManager_.state() == QProcess::Running) {
        // xprop prints "window id" only when the property holds a window; for a missing property
        // it prints a message without these words.
        if (runTool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"))
            return true;
        QThread::msleep(100);
    }
    return false;
}

// Returns standard output alone, so a tool that fails without printing there looks like one with
// nothing to say. Callers have to treat empty output as no answer.
QString PrivateDisplay::runTool(const QString& tool, const QStringList& arguments) const
{
    QProcess probe;
    probe.setProcessEnvironment(environment());
    probe.start(tool, arguments);
    probe.waitForFinished(10000);
    return QString::fromUtf8(probe.readAllStandardOutput());
}

// xwininfo gives the client's place on the screen (xdotool's is off under a
// reparenting window manager).
QRect PrivateDisplay::clientRect(const QString& window) const
{
    const QString info = runTool("xwininfo", {"-id", window});
    const auto value = [&info](const QString& label) {
        for (const QString& line : info.split('\n'))
            if (line.trimmed().startsWith(label))
                return line.section(':', 1).trimmed().toInt();
        // A label that is not found counts as 0, so a window xwininfo cannot describe yields an
        // empty rectangle at the origin.
        return 0;
    };
    return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"));
}

// The extents the window manager set give the frame around the client.
std::optional<PrivateDisplay::FrameRect> PrivateDisplay::frameRect(const QString& window) const
{
    const QRect client = clientRect(window);
    // The extents may come a moment after the window is mapped.
    for (int i = 0; i < 50; ++i) {
        const QString extents = runTool("xprop", {"-id", window, "_NET_FRAME_EXTENTS"});
        const QStringList parts = extents.section('=', 1).split(',');
        // The property lists left, right, top, bottom. With extents 1, 1, 20, 5, a client of
        // 400x300 at (100, 100) has a frame of 402x325 at (99, 80). Output without "=" splits into
        // a single part and leads to another try.
        if (parts.size() == 4) {
            const int left = parts[0].trimmed().toInt(), right = parts[1].trimmed().toInt();
            const int top = parts[2].trimmed().toInt(), bottom = parts[3].trimmed().toInt();
            return FrameRect{client.x() - left, client.y() - top, client.width() + left + right,
                             client.height() + top + bottom, left};
        }
        QThread::msleep(100);
    }
    return std::nullopt;
}

QString PrivateDisplay::windowProperty(const QString& window, const QString& property) const
{
    return runTool("xprop", {"-id", window, property}).trimmed();
}

// The output is filled in whatever the exit code, so a search without a hit gives an empty string
// there. A tool that crashed gives -1.
int PrivateDisplay::xdotool(const QStringList& arguments, QString* output) const
{
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.start("xdotool", arguments);
    tool.waitForFinished(30000);
    if (output != nullptr)
        *output = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

// The keys name no window and go to whichever has the focus, so the focus must have arrived first;
// --sync waits for that.
void PrivateDisplay::press(const QString& window, const QStringList& keys) const
{
    xdotool({"windowfocus", "--sync", window});
    xdotool(QStringList{"key", "--delay", "150"} + keys);
}

void PrivateDisplay::startProgram(QProcess& program, const QString& executable, const std::string& root,
                                  const std::string& windir, const QStringList& more) const
{
    QProcessEnvironment environment = this->environment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("QEN_DRIVES", QString::fromStdString("C=" + root));
    environment.insert("QEN_WINDIR", QString::fromStdString(windir));
    // Added last, so an entry here can replace any setting above. Only the first "=" separates:
    // "A=b=c" sets A to "b=c".
    for (const QString& setting : more)
        environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(QString::fromStdString(root));
    program.start(executable, {});
}

QString PrivateDisplay::waitForWindow(const QString& titlePattern, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        QString found;
        // Several windows may match, one id a line; the first is taken.
        if (xdotool({"search", "--onlyvisible", "--name", titlePattern}, &found) == 0 && !found.isEmpty())
            return found.section('\n', 0, 0);
        QThread::msleep(100);
    }
    return {};
}

QString PrivateDisplay::pressUntilWindow(const QString& window, const QStringList& keys,
                                         const QString& titlePattern) const
{
    // The keys may be sent up to 30 times, with about 2 seconds of waiting after each, so they
    // must do no harm when repeated. A window that matches the pattern beforehand ends the loop
    // after the first press.
    for (int attempt = 0; attempt < 30; ++attempt) {
        press(window, keys);
        const QString opened = waitForWindow(titlePattern, 2000);
        if (!opened.isEmpty())
            return opened;
    }
    return {};
}

bool PrivateDisplay::waitForWindowCount(const QString& titlePattern, int count, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    do {
        QString found;
        xdotool({"search", "--onlyvisible", "--name", titlePattern}, &found);
        // Empty output counts as no windows, so a count of 0 waits until the last match is gone.
        // The do loop looks at least once, even with a timeout of 0.
        if (found.split('\n', Qt::SkipEmptyParts).size() == count)
            return true;
        QThread::msleep(100);
    } while (clock.elapsed() < timeoutMs);
    return false;
}

} // namespace qen::test

namespace qen::test {

bool PrivateDisplay::waitForActiveWindow(const QString& window, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    do {
        QString active;
        xdotool({"getactivewindow"}, &active);
        // The ids are compared as text, so the window has to be given in the decimal form xdotool
        // prints, as waitForWindow() returns it.
        if (active.trimmed() == window.trimmed())
            return true;
        QThread::msleep(100);
    } while (clock.elapsed() < timeoutMs);
    return false;
}

} // namespace qen::test
