#pragma once
// A private X server for one test, so a built program can be driven from
// outside with synthetic keys (xdotool), as a user at a desktop would.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

namespace qen::test {

// True when Xvfb and xdotool are installed.
bool privateDisplayAvailable();

class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // ":N", or empty when the server did not start.
    const QString& name() const { return name_; }

    // Runs xdotool on this display; its exit code, -1 when it crashed.
    int xdotool(const QStringList& arguments, QString* output = nullptr) const;
    // The first visible window whose title matches, waiting up to timeoutMs;
    // empty when none appeared.
    QString waitForWindow(const QString& titlePattern, int timeoutMs = 20000) const;

    // Starts program on this display as a user would: in root, with the
    // drive table C=root and the INI directory windir.
    void startProgram(QProcess& program, const QString& executable, const std::string& root,
                      const std::string& windir) const;

private:
    QProcess server_;
    QString name_;
};

} // namespace qen::test
