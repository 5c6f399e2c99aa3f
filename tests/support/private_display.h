#pragma once
// A private X server for one test, so a built program can be driven from
// outside with synthetic keys (xdotool), as a user at a desktop would.

#include <QProcess>
#include <QProcessEnvironment>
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
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // ":N", or empty when the server did not start.
    const QString& name() const { return name_; }

    // Runs openbox on this display, so windows get frames and captions as on
    // a desktop; false when it did not come up.
    bool startWindowManager();
    // What openbox said on standard error when it did not come up.
    const QString& windowManagerLog() const { return windowManagerLog_; }
    // Where a window's frame lies on the screen, its caption included, from
    // the client's position and the frame extents the window manager set.
    struct FrameRect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    std::optional<FrameRect> frameRect(const QString& window) const;

    // Runs xdotool on this display; its exit code, -1 when it crashed.
    int xdotool(const QStringList& arguments, QString* output = nullptr) const;
    // Focuses window and presses the keys (xdotool's names) in turn, as
    // slowly as a quick typist does.
    void press(const QString& window, const QStringList& keys) const;
    // The first visible window whose title matches, waiting up to timeoutMs;
    // empty when none appeared.
    QString waitForWindow(const QString& titlePattern, int timeoutMs = 20000) const;

    // Starts program on this display as a user would: in root, with the
    // drive table C=root and the INI directory windir.
    void startProgram(QProcess& program, const QString& executable, const std::string& root,
                      const std::string& windir) const;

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
