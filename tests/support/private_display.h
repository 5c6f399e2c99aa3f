#pragma once
// A private X server for one test, so a built program can be driven from
// outside with synthetic keys (xdotool), as a user at a desktop would.

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

namespace qen::test {

// True when Xvfb and xdotool are installed.
bool privateDisplayAvailable();
// True when openbox, xprop and xwininfo are installed as well.
bool windowManagerAvailable();

class PrivateDisplay {
public:
    // A screen of width x height pixels.
    explicit PrivateDisplay(int width = 1024, int height = 768);
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // ":N", or empty when the server did not start.
    const QString& name() const { return name_; }
    // Whether the server still runs and a client can talk to it.
    bool answers() const;

    // Runs openbox on this display, so windows get frames and captions as on
    // a desktop; false when it did not come up.
    bool startWindowManager();
    // What openbox said on standard error when it did not come up.
    const QString& windowManagerLog() const { return windowManagerLog_; }
    // Where a window's client area lies on the screen.
    QRect clientRect(const QString& window) const;
    // Where a window's frame lies on the screen, its caption included, from
    // the client's position and the frame extents the window manager set.
    struct FrameRect {
        int x = 0, y = 0, width = 0, height = 0;
        int border = 0; // the frame's left border, as wide as its top one
    };
    std::optional<FrameRect> frameRect(const QString& window) const;
    // What xprop says of a window's property, "NAME(TYPE) = VALUE, ...".
    QString windowProperty(const QString& window, const QString& property) const;

    // Runs xdotool on this display; its exit code, -1 when it crashed.
    int xdotool(const QStringList& arguments, QString* output = nullptr) const;
    // Focuses window and presses the keys (xdotool's names) in turn, as
    // slowly as a quick typist does.
    void press(const QString& window, const QStringList& keys) const;
    // The first visible window whose title matches, waiting up to timeoutMs;
    // empty when none appeared.
    QString waitForWindow(const QString& titlePattern, int timeoutMs = 60000) const;
    // Presses keys in window until a window whose title matches is there:
    // a search drops the input that comes while it runs, so keys meant for
    // its end may have to come again. Empty when none came in a minute.
    QString pressUntilWindow(const QString& window, const QStringList& keys, const QString& titlePattern) const;
    // Waits until exactly count visible windows have a title that matches;
    // false when that did not come within timeoutMs.
    bool waitForWindowCount(const QString& titlePattern, int count, int timeoutMs = 60000) const;
    // Until the window (an id as waitForWindow gives it) has the keyboard.
    bool waitForActiveWindow(const QString& window, int timeoutMs = 60000) const;

    // Starts program on this display as a user would: in root, with the
    // drive table C=root and the INI directory windir, and the NAME=VALUE
    // settings of more.
    void startProgram(QProcess& program, const QString& executable, const std::string& root, const std::string& windir,
                      const QStringList& more = {}) const;

private:
    QProcessEnvironment environment() const;
    QString runTool(const QString& tool, const QStringList& arguments) const; // its standard output
    bool windowManagerAnnounced(int timeoutMs);

    QProcess server_;
    QProcess windowManager_;
    QString windowManagerLog_;
    QString name_;
};

} // namespace qen::test
