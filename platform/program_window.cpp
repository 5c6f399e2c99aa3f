#include "platform/program_window.h"

#include "platform/display_text.h"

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

QString shownTitle(const std::string& bytes)
{
    return displayName(bytes).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

void ProgramWindow::setBackground(unsigned rgb)
{
    QPalette shades = palette();
    shades.setColor(QPalette::Window, QColor::fromRgb(static_cast<QRgb>(rgb)));
    shades.setColor(QPalette::WindowText, Qt::black);
    setPalette(shades);
}

void ProgramWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (onCloseRequest_)
        onCloseRequest_();
}

} // namespace qen
