/*
 * Paints the box from the widget's current font and palette at each paint event. The order
 * matters: the frame comes first, then a patch of window colour that breaks its top line, then the
 * caption on that patch.
 */
#include "platform/group_box.h"

#include <QPainter>

namespace qen {

GroupBox::GroupBox(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {}

void GroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int line = metrics.height() / 2;
    // drawRect reaches one pixel past the rectangle's width and the light copy lies one further:
    // in a width of 100 the lines fall at 98 and 99.
    const QRect frame = rect().adjusted(0, line, -2, -2);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    painter.setPen(light);
    painter.drawRect(frame.translated(1, 1));
    painter.setPen(shadow);
    painter.drawRect(frame);

    const int left = 8;
    const QString shown = metrics.elidedText(caption_, Qt::ElideRight, width() - 2 * left);
    const QRect captionRect(left, 0, metrics.horizontalAdvance(shown) + 4, metrics.height());
    painter.fillRect(captionRect, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(captionRect, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

} // namespace qen
