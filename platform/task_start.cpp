#include "platform/task_start.h"

#include "system/process.h"

#include <QByteArray>

#include <cstdio>
#include <string>
#include <vector>

namespace qen {

namespace {

// Where a message was said: the literals of its call site.
struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

// Qt's message handler is a plain function: what it holds while the
// application starts lives here, and only for that time.
std::vector<HeldMessage>* heldMessages = nullptr;

[[noreturn]] void endWithoutDisplay()
{
    const QByteArray display = qgetenv("DISPLAY");
    const std::string where = !qEnvironmentVariableIsSet("DISPLAY") ? "DISPLAY ist nicht gesetzt"
                              : display.isEmpty()                   ? "DISPLAY ist leer"
                                                                    : "DISPLAY=" + display.toStdString();
    std::fprintf(stderr, "qen-suchmaschine: keine Anzeige erreichbar (%s)\n", where.c_str());
    exitProcess(0);
}

// Qt reports a platform it cannot open with warnings and then a fatal
// message, after which it would abort.
void holdWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg)
        endWithoutDisplay();
    heldMessages->push_back({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

std::unique_ptr<QApplication> startTask(int& argc, char** argv)
{
    std::vector<HeldMessage> held;
    heldMessages = &held;
    const QtMessageHandler previous = qInstallMessageHandler(holdWhileStarting);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    heldMessages = nullptr;
    // It started after all: what was said on the way is said now.
    for (const HeldMessage& message : held)
        previous(message.type, QMessageLogContext(message.file, message.line, message.function, message.category),
                 message.text);
    return application;
}

} // namespace qen
