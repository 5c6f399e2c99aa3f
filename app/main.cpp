#include "app/program.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/task_start.h"
#include "platform/translation.h"

int main(int argc, char** argv)
{
    const auto application = qen::startTask(argc, argv);
    qen::installCatalogue(*application);
    // Lets the desktop match the window to its desktop entry and metadata.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.qen_suchmaschine.QenSuchmaschine"));
    qen::Program program(qen::FileSystem::fromEnvironment(),
                         {qen::processorFlags(), qen::windowsDirectory()});
    return program.run();
}
