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

PrivateDisplay::PrivateDisplay()
{
    // The server picks a free display itself and writes its number to us.
    server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    QByteArray number;
    while (!number.contains('\n') && server_.waitForReadyRead(20000))
        number += server_.readAllStandardOutput();
    if (!number.trimmed().isEmpty())
        name_ = ":" + QString::fromLatin1(number.trimmed());
}

PrivateDisplay::~PrivateDisplay()
{
    server_.kill();
    server_.waitForFinished(5000);
}

int PrivateDisplay::xdotool(const QStringList& arguments, QString* output) const
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", name_);
    tool.setProcessEnvironment(environment);
    tool.start("xdotool", arguments);
    tool.waitForFinished(30000);
    if (output != nullptr)
        *output = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

void PrivateDisplay::startProgram(QProcess& program, const QString& executable, const std::string& root,
                                  const std::string& windir) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", name_);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("QEN_DRIVES", QString::fromStdString("C=" + root));
    environment.insert("QEN_WINDIR", QString::fromStdString(windir));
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
        if (xdotool({"search", "--onlyvisible", "--name", titlePattern}, &found) == 0 && !found.isEmpty())
            return found.section('\n', 0, 0);
        QThread::msleep(100);
    }
    return {};
}

} // namespace qen::test
