// The window program as a screen reader meets it: through AT-SPI on a
// private X server and a session bus of its own. The checks themselves are
// in accessibility_tree.py, beside this file.

#include "tests/support/private_display.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_tree.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace qen::test {
namespace {

// The Debian package python3-pyatspi installs for the system's Python.
const QString python = "/usr/bin/python3";

bool screenReaderToolsAvailable()
{
    return commandAvailable("dbus-run-session") &&
           runProgram(python.toStdString(), {"-c", "import pyatspi"}, "/").status == 0;
}

TEST(Accessibility, AScreenReaderHearsEveryControlByItsNameAndRole)
{
    if (!privateDisplayAvailable() || !screenReaderToolsAvailable())
        GTEST_SKIP() << "needs Xvfb, dbus-run-session (dbus) and python3-pyatspi (at-spi2-core)";
    TempTree tree;
    tree.file("TREFFER.LST", "10 REM LB_RESETCONTENT\r\n");
    tree.file("ZWEITER.LST", "10 REM LB_RESETCONTENT\r\n");
    tree.file("KEIN.LST", "10 CLS\r\n");
    TempTree windir;
    PrivateDisplay display;
    ASSERT_FALSE(display.name().isEmpty());

    QProcess reader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display.name());
    environment.insert("QEN_DRIVES", QString::fromStdString("C=" + tree.root()));
    environment.insert("QEN_WINDIR", QString::fromStdString(windir.root()));
    environment.insert("QT_ACCESSIBILITY", "1");
    environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("DBUS_SESSION_BUS_ADDRESS");
    reader.setProcessEnvironment(environment);
    reader.setWorkingDirectory(QString::fromStdString(tree.root()));
    reader.start("dbus-run-session",
                 {"--", python, QEN_SOURCE_DIR "/tests/e2e/accessibility_tree.py", QEN_SUCHMASCHINE_PROGRAM});
    ASSERT_TRUE(reader.waitForStarted(10000));
    ASSERT_TRUE(reader.waitForFinished(300000)) << "still reading";
    const std::string said = reader.readAllStandardOutput().toStdString();
    const std::string complaints = reader.readAllStandardError().toStdString();
    const bool noBus = complaints.starts_with("dbus-run-session:") ||
                       complaints.find("\ndbus-run-session:") != std::string::npos ||
                       complaints.find("Failed to start message bus") != std::string::npos;
    if (reader.exitCode() != 0 && said.empty() && noBus)
        GTEST_SKIP() << "no session bus could be started: " << complaints;
    // The bus's own services may say that they run; the faults are the
    // reader's lines.
    EXPECT_EQ(reader.exitCode(), 0) << said << complaints;
    EXPECT_EQ(said.find("FAULT"), std::string::npos) << said;
}

} // namespace
} // namespace qen::test
