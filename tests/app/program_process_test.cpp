#include "tests/support/temp_tree.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <string>

namespace qen::test {
namespace {

// A private X server for one test, so the built program can be driven from
// outside with synthetic keys.
class PrivateDisplay {
public:
    PrivateDisplay()
    {
        for (int number = 70; number < 100 && name_.isEmpty(); ++number) {
            if (QFile::exists(QString("/tmp/.X%1-lock").arg(number)))
                continue;
            server_.start("Xvfb", {QString(":%1").arg(number), "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
            if (!server_.waitForStarted(10000))
                return;
            const QString socket = QString("/tmp/.X11-unix/X%1").arg(number);
            for (int tries = 0; tries < 200 && !QFile::exists(socket) && server_.state() == QProcess::Running; ++tries)
                server_.waitForFinished(50);
            if (QFile::exists(socket))
                name_ = QString(":%1").arg(number);
        }
    }
    ~PrivateDisplay()
    {
        server_.kill();
        server_.waitForFinished(5000);
    }
    const QString& name() const { return name_; }

private:
    QProcess server_;
    QString name_;
};

int runTool(const QString& display, const QStringList& arguments, QString* output = nullptr)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    tool.setProcessEnvironment(environment);
    tool.start("xdotool", arguments);
    tool.waitForFinished(30000);
    if (output != nullptr)
        *output = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

struct KeyEnding {
    const char* name;
    const char* keys;
};

class ProgramProcess : public ::testing::TestWithParam<KeyEnding> {};

TEST_P(ProgramProcess, EndsWithExitCodeZero)
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    PrivateDisplay display;
    ASSERT_FALSE(display.name().isEmpty());
    TempTree tree;
    tree.file("A.LST", "10 PRINT\r\n");
    TempTree windir;

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display.name());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("QEN_DRIVES", QString::fromStdString("C=" + tree.root()));
    environment.insert("QEN_WINDIR", QString::fromStdString(windir.root()));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(QString::fromStdString(tree.root()));
    program.start(QEN_SUCHMASCHINE_PROGRAM, {});
    ASSERT_TRUE(program.waitForStarted(10000));

    QString window;
    ASSERT_EQ(runTool(display.name(), {"search", "--sync", "--onlyvisible", "--name", "Qen-Suchmaschine"}, &window), 0);
    window = window.section('\n', 0, 0);
    runTool(display.name(), {"windowfocus", "--sync", window});
    runTool(display.name(), {"key", "--delay", "100", GetParam().keys});

    ASSERT_TRUE(program.waitForFinished(30000)) << "still running";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, ProgramProcess, ::testing::Values(
    KeyEnding{"escape", "Escape"},
    KeyEnding{"beendenMnemonic", "alt+b"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qen::test
