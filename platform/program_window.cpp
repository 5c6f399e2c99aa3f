#include "platform/program_window.h"

#include "platform/display_text.h"

#include <QCloseEvent>
#include <QWindow>

#include <cmath>

namespace qen {

namespace {

Qt::WindowFlags frameFlags(bool minimizeBox)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (minimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

} // namespace

ProgramWindow::ProgramWindow(bool minimizeBox, CloseRequest onCloseRequest)
    : QWidget(nullptr, frameFlags(minimizeBox)), onCloseRequest_(std::move(onCloseRequest)), minimizeBox_(minimizeBox)
{
    setAutoFillBackground(true);
}

QString shownTitle(const std::string& bytes)
{
    return displayName(bytes).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

int topBorderInWholePixels(int roundedBorder, double devicePixelRatio)
{
    if (roundedBorder <= 0 || devicePixelRatio <= 0)
        return 0;
    const double fewestScreenPixels = std::ceil((roundedBorder - 0.5) * devicePixelRatio);
    return static_cast<int>(std::floor(fewestScreenPixels / devicePixelRatio + 1e-9));
}

void ProgramWindow::setBackground(unsigned rgb)
{
    QPalette shades = palette();
    shades.setColor(QPalette::Window, QColor::fromRgb(static_cast<QRgb>(rgb)));
    shades.setColor(QPalette::WindowText, Qt::black);
    setPalette(shades);
}

void ProgramWindow::placeFrame(QPoint topLeft, bool topBorderAbove)
{
    frameTopLeft_ = topLeft;
    topBorderAbove_ = topBorderAbove;
    placedBorder_ = 0;
    // A top-level widget's position is its frame's.
    move(topLeft);
}

void ProgramWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (onCloseRequest_)
        onCloseRequest_();
}

// The desktop reports the frame it drew with the move that framing the
// window brings.
void ProgramWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    followTopBorder();
}

// Only a new border moves the frame, so a window the user has moved stays
// where it was put.
void ProgramWindow::followTopBorder()
{
    const QWindow* handle = windowHandle();
    if (!topBorderAbove_ || handle == nullptr)
        return;
    const int border = topBorderInWholePixels(handle->frameMargins().left(), handle->devicePixelRatio());
    if (border == placedBorder_)
        return;
    placedBorder_ = border;
    move(frameTopLeft_ - QPoint(0, border));
}

} // namespace qen
