#include "app/program.h"
#include "platform/process.h"
#include "platform/profile.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    qen::Program program(qen::FileSystem::fromEnvironment(),
                         {qen::processorFlags(), qen::windowsDirectory()});
    return program.run();
}
