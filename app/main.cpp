#include "app/desktop_arguments.h"
#include "app/program.h"
#include "platform/task_start.h"
#include "platform/translation.h"
#include "system/process.h"
#include "system/profile.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    // Answered before any display is asked for.
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    if (qen::desktopArgumentAnswer(arguments, QEN_VERSION)) {
        // An application without a window system, for the catalogue.
        QCoreApplication core(argc, argv);
        qen::installCatalogue(core);
        const std::string answer = *qen::desktopArgumentAnswer(arguments, QEN_VERSION);
        std::fwrite(answer.data(), 1, answer.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 2;
    }
    const auto application = qen::startTask(argc, argv);
    qen::installCatalogue(*application);
    // Lets the desktop match the window to its desktop entry and metadata.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.qen_suchmaschine.QenSuchmaschine"));
    qen::Program program(qen::FileSystem::fromEnvironment(), {qen::processorFlags(), qen::windowsDirectory()});
    return program.run();
}
