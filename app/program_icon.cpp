/*
 * Paints the icon as shapes on a transparent 32 x 32 grid, from back to front: the page, its
 * lines, then the magnifier over both. Both programIcon functions share drawIcon; the plain one
 * reduces its canvas to the palette, the sized one scales the painter and keeps full colour.
 * programIconSet gathers the sized images into one QIcon.
 */
#include "app/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVector>

namespace qen {
namespace {

constexpr int iconSize = 32;

// The 16 colours of the standard VGA palette; a 17th, transparent entry
// stands in for the icon's mask.
QVector<QRgb> iconPalette()
{
    // clang-format off
    return {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),     qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128),   qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),     qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255),   qRgb(0, 255, 255), qRgb(255, 255, 255),
        qRgba(0, 0, 0, 0),
    };
    // clang-format on
}

void drawPage(QPainter& painter)
{
    const QPolygon page({QPoint(3, 1), QPoint(17, 1), QPoint(23, 7), QPoint(23, 30), QPoint(3, 30)});
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawPolygon(page);
    painter.setBrush(QColor(192, 192, 192));
    painter.drawPolygon(QPolygon({QPoint(17, 1), QPoint(17, 7), QPoint(23, 7)}));
}

void drawListingLines(QPainter& painter)
{
    const int ends[] = {14, 19, 12, 18, 16, 10, 19, 13};
    for (int row = 0; row < 8; ++row) {
        const int y = 5 + 3 * row;
        // Rows 1, 4 and 7 are indented by two. The value in ends is the last column of an indented
        // row; the others stop two columns earlier: row 1 runs from 8 to 19, row 0 from 6 to 12.
        const int start = (row % 3 == 1) ? 8 : 6;
        painter.setPen(row == 3 ? QColor(128, 0, 0) : QColor(0, 0, 128));
        painter.drawLine(start, y, start + ends[row] - 8, y);
    }
}

void drawMagnifier(QPainter& painter)
{
    const QRect lens(13, 10, 13, 13);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 255, 255));
    painter.drawEllipse(lens.adjusted(1, 1, -1, -1));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 0, 0), 2));
    painter.drawLine(16, 16, 22, 16);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawEllipse(lens);
    painter.setPen(QPen(QColor(128, 128, 0), 3, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(26, 24, 29, 27);
    painter.setPen(QPen(Qt::black, 1));
    // Lies on the same diagonal as the thick stroke (y = x - 2) and so forms its core, reaching
    // two pixels past either end; 31 is the last column of the grid.
    painter.drawLine(24, 22, 31, 29);
}

void drawIcon(QPainter& painter)
{
    drawPage(painter);
    drawListingLines(painter);
    drawMagnifier(painter);
}

} // namespace

QImage programIcon()
{
    QImage canvas(iconSize, iconSize, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the canvas is converted.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing, false);
        drawIcon(painter);
    }
    // Without smoothing, the shapes use palette colours only, so the conversion changes none of
    // them; a new colour in the drawing has to be in iconPalette() too.
    return canvas.convertToFormat(QImage::Format_Indexed8, iconPalette(), Qt::ThresholdDither | Qt::AvoidDither);
}

QImage programIcon(int size)
{
    if (size == iconSize)
        return programIcon();
    QImage canvas(size, size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        // Below the design's size smoothing blurs its one-pixel lines into
        // grey; whole pixels keep them sharp.
        painter.setRenderHint(QPainter::Antialiasing, size > iconSize);
        // The scale has to come before the shift, which then counts in units of the drawing: at
        // size 64 the point (3, 1) lands on (7, 3).
        painter.scale(size / double(iconSize), size / double(iconSize));
        // The drawing's coordinates name pixels: their centres lie half a
        // pixel in.
        painter.translate(0.5, 0.5);
        drawIcon(painter);
    }
    return canvas.convertToFormat(QImage::Format_ARGB32);
}

QIcon programIconSet()
{
    QIcon icon;
    // QPixmap needs a running QGuiApplication, unlike the QImage functions above.
    for (const int size : programIconSizes)
        icon.addPixmap(QPixmap::fromImage(programIcon(size)));
    return icon;
}

} // namespace qen
