#include "platform/program_window.h"

#include <QCloseEvent>

namespace qen {

namespace {

Qt::WindowFlags frameFlags(bool minimizeBox)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

} // namespace

ProgramWindow::ProgramWindow(bool minimizeBox, CloseRequest onCloseRequest)
    : QWidget(nullptr, frameFlags(minimizeBox)), onCloseRequest_(std::move(onCloseRequest))
{
    setAutoFillBackground(true);
}

void ProgramWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (onCloseRequest_)
        onCloseRequest_();
}

} // namespace qen
