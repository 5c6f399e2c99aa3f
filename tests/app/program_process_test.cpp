#include "tests/support/temp_tree.h"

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
        // The server picks a free display itself and writes its number to us.
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        QByteArray number;
        while (!number.contains('\n') && server_.waitForReadyRead(20000))
            number += server_.readAllStandardOutput();
        if (number.trimmed().isEmpty())
            return;
        name_ = ":" + QString::fromLatin1(number.trimmed());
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
